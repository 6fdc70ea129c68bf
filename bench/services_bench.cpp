// Whether the services store ever delays a frame. A real level runs at 60
// frames a second, and twice a second it makes the writes of
// a landing that clears four rows for a new best: the snapshot and score
// saves through the global model (each a cloud commit of 2,048 bytes while
// signed in), the leaderboard report, the score award and six award steps.
//   NullProvider: the services the app used before (nothing stored).
//   LocalProvider: the desktop's provider and its SQLite store, signed in.
// Each prints the frame time p50/p99/max; the local one also the store
// thread's latency per write (from the request to its commit) p50/p99.
// The store sits under the working directory, or VB_BENCH_DIR, on the disk
// the game would use.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LevelRig.h"
#include "progress/AchievementCatalog.h"
#include "progress/GPGSIds.h"
#include "progress/GlobalModel.h"
#include "services/GooglePlayManager.h"
#include "services/LocalGameServices.h"

namespace {

constexpr double kSeconds = 20.0;

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))];
}

void Landing(int& best) {
    GlobalModel& model = GlobalModel::Instance();
    model.SaveFieldData(LevelRig::Record().gameField ? *LevelRig::Record().gameField : IntMatrix(20, 10),
                        std::vector<int>{5, 1}, std::vector<int>{6, 1}, 10.f);
    // A new best each time: the report and the award go out too.
    LevelRig::Record().score = best;
    best += 700;
    model.IncrementAndSaveScoreData(700, 4);
}

void Run(benchmark::State& state, bool local) {
    for (auto _ : state) {
        LevelRig rig;
        const std::string folder = [] {
            const char* base = std::getenv("VB_BENCH_DIR");
            std::string pattern = std::string(base ? base : ".") + "/services-bench-XXXXXX";
            return std::string(::mkdtemp(pattern.data()));
        }();
        double now = 0.0;
        std::unique_ptr<svc::LocalGameServices> services;
        if (local) {
            svc::LocalGameServices::Options options;
            options.storePath = folder + "/services.sqlite3";
            options.achievements = AchievementCatalog();
            options.leaderboardId = GPGSIds::leaderboard_vitrell_blocks;
            options.playerName = "bench";
            options.clock = [&now] { return now; };
            options.log = [](const std::string&) {};
            services = std::make_unique<svc::LocalGameServices>(std::move(options));
            GooglePlayManager::SetServices(services.get());
            GooglePlayManager::InitGooglePlayGames(true);
            GooglePlayManager::SignIn(nullptr, nullptr);
            services->WaitForStore();
            for (int i = 0; i < 60 && !services->IsAuthenticated(); ++i) {
                now += LevelRig::DT;
                GooglePlayManager::Poll();
            }
            services->Worker().SetRecordLatency(true);
        } else {
            GooglePlayManager::SetServices(nullptr);
        }

        std::vector<double> frames;
        int best = LevelRig::Record().highscore + 1;
        double nextLanding = 0.5;
        // Paced like the window: one frame every 1/60 s of real time, so the
        // store thread meets the load a player makes.
        auto deadline = std::chrono::steady_clock::now();
        const auto step = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(LevelRig::DT));
        while (now < kSeconds) {
            deadline += step;
            const auto start = std::chrono::steady_clock::now();
            now += LevelRig::DT;
            rig.Step();  // polls the services through the game controller
            if (now >= nextLanding) {
                Landing(best);
                nextLanding += 0.5;
            }
            frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            std::this_thread::sleep_until(deadline);
        }
        if (services) {
            services->WaitForStore();
            GooglePlayManager::Poll();
        }
        state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
        state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
        state.counters["frame_max_ms"] = *std::max_element(frames.begin(), frames.end());
        std::printf("%s: %zu frames, frame p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                    local ? "local provider" : "null provider", frames.size(), Percentile(frames, 0.5),
                    Percentile(frames, 0.99), state.counters["frame_max_ms"].value);
        if (services) {
            services->WaitForStore();
            std::vector<double> writes = services->Worker().TakeLatencies();
            for (double& w : writes) w *= 1000.0;
            state.counters["write_p50_ms"] = Percentile(writes, 0.5);
            state.counters["write_p99_ms"] = Percentile(writes, 0.99);
            std::printf("store thread: %zu requests, latency p50 %.3f ms, p99 %.3f ms; runs stored %d\n",
                        writes.size(), Percentile(writes, 0.5), Percentile(writes, 0.99), services->Figures().runs);
            GooglePlayManager::SetServices(nullptr);
            services.reset();
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}

void BM_NullProvider(benchmark::State& state) { Run(state, false); }
void BM_LocalProvider(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_NullProvider)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalProvider)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
