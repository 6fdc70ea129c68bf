// Latency of one save of the record with a well, made twice per landed piece.
//   SerializeAndDurableWrite: serialize plus the durable write (temporary
//     file, flush, backup link, rename, folder flush), as the writer thread
//     does it: the cost that was taken off the frame.
//   SaveOnTheFrame: what Save costs the frame now (serialize, hand over).
// Each prints p50, p99 and the worst save. The folder is a fresh one under
// the working directory, or VB_BENCH_DIR, so that it sits on the disk the
// game would use rather than in memory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "progress/SaveFileStore.h"
#include "progress/SaveManager.h"
#include "progress/VitrellBlocksSave.h"

namespace {

std::string BenchFolder() {
    const char* base = std::getenv("VB_BENCH_DIR");
    std::string pattern = std::string(base ? base : ".") + "/save-bench-XXXXXX";
    return ::mkdtemp(pattern.data());
}

double Percentile(std::vector<double> samples, double p) {
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1));
    return samples[at];
}

void Report(benchmark::State& state, const char* what, const std::vector<double>& millis) {
    state.counters["p50_ms"] = Percentile(millis, 0.50);
    state.counters["p99_ms"] = Percentile(millis, 0.99);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
    std::printf("%s over %zu saves: p50 %.3f ms, p99 %.3f ms, max %.3f ms\n", what, millis.size(),
                state.counters["p50_ms"].value, state.counters["p99_ms"].value, state.counters["max_ms"].value);
}

// Times one call of body per iteration, in milliseconds.
template <class Body>
std::vector<double> Timed(benchmark::State& state, Body body) {
    std::vector<double> millis;
    millis.reserve(4096);
    int turn = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body(++turn);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        millis.push_back(seconds * 1000.0);
    }
    return millis;
}

void Change(VitrellBlocksSave& record, int turn) {
    record.score = turn * 100;
    (*record.gameField)(turn % 20, turn % 10) = turn % 7 + 1;
}

void SerializeAndDurableWrite(benchmark::State& state) {
    const std::string folder = BenchFolder();
    SaveFileStore store(folder + "/VitrellBlocksSave.dat");
    const VitrellBlocksSaveFormat format;
    VitrellBlocksSave record;
    record.gameField = IntMatrix(20, 10);
    const auto millis = Timed(state, [&](int turn) {
        Change(record, turn);
        const eng::Status written = store.Write(format.Serialize(record).Record(), true);
        if (!written) state.SkipWithError(written.error().c_str());
    });
    Report(state, "serialize + durable write", millis);
    std::filesystem::remove_all(folder);
}

void SaveOnTheFrame(benchmark::State& state) {
    const std::string folder = BenchFolder();
    {
        SaveManager<VitrellBlocksSave> manager(folder);
        manager.model.gameField = IntMatrix(20, 10);
        const auto millis = Timed(state, [&](int turn) {
            Change(manager.model, turn);
            manager.Save();
        });
        manager.Flush();
        Report(state, "Save() on the frame", millis);
    }
    std::filesystem::remove_all(folder);
}

void SerializeOnly(benchmark::State& state) {
    VitrellBlocksSave record;
    record.gameField = IntMatrix(20, 10);
    const VitrellBlocksSaveFormat format;
    for (auto _ : state) benchmark::DoNotOptimize(format.Serialize(record));
}

void DeserializeOnly(benchmark::State& state) {
    VitrellBlocksSave record;
    record.gameField = IntMatrix(20, 10);
    const VitrellBlocksSaveFormat format;
    const SerializedRecord bytes = format.Serialize(record);
    for (auto _ : state) benchmark::DoNotOptimize(format.Deserialize(bytes.buffer));
}

}  // namespace

BENCHMARK(SerializeAndDurableWrite)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveOnTheFrame)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SerializeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(DeserializeOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
