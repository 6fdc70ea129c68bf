// A bot plays a level for a minute of game time, every frame stepped and
// drawn by the CPU renderer at the window's 540 x 960: the frame time (logic,
// draw list and drawing) as median, 99th percentile and worst, and the heap
// allocations per frame after warm-up: of the whole program, of the drawing
// alone, and of the game's logic on its own thread in the frames without a
// landing's save (a save serializes the record into memory the writer thread
// handed back and hands it over), with the number of frames that saved. The
// drawing's figure counts every thread's allocations while it runs, the save
// writer's included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "CountingNew.h"
#include "LevelBot.h"
#include "LevelRig.h"
#include "engine/render/DrawList.h"
#include "engine/render/soft/SoftRenderer.h"

namespace {
void BM_LevelDrawnByCpu(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 960;
    constexpr int kWarmUp = 600, kFrames = 3600;
    std::vector<double> times;
    times.reserve(kFrames);
    long long allocations = 0, drawingAllocations = 0, logicAllocations = 0;
    long long saveFrames = 0, saveAllocations = 0;
    int rows = 0;
    long long counted = 0;
    const bool trace = AllocationTraceWanted();
    for (auto _ : state) {
        LevelRig rig(2);
        LevelBot bot(*rig.game);
        counted = 0;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
        const eng::PixelTarget target{pixels.data(), kWidth, kHeight, kWidth * 4};
        eng::SoftRenderer renderer;
        eng::DrawList list;
        times.clear();
        allocations = drawingAllocations = logicAllocations = saveFrames = saveAllocations = 0;
        const GameField& game = *rig.game;
        const auto removing = [&game] {
            const BrixelState* current = game.GetCurrentState();
            return current && current->id == "RemoveLinesState";
        };
        for (int frame = 0; frame < kWarmUp + kFrames; ++frame) {
            gTraceAllocations = trace && frame >= kWarmUp;
            const bool wasRemoving = removing();
            const long long before = gAllocations.load();
            const long long mainBefore = gMainThreadAllocations.load();
            const auto start = std::chrono::steady_clock::now();
            bot.Act();
            rig.Step();
            const long long beforeDrawing = gAllocations.load();
            const long long logic = gMainThreadAllocations.load() - mainBefore;
            eng::BuildDrawList(rig.engine, list);
            renderer.Render(list, target);
            gTraceAllocations = false;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (frame < kWarmUp) continue;
            times.push_back(ms);
            allocations += gAllocations.load() - before;
            drawingAllocations += gAllocations.load() - beforeDrawing;
            // The record is saved as the removal of rows ends.
            if (wasRemoving && !removing()) {
                ++saveFrames;
                saveAllocations += logic;
            } else {
                logicAllocations += logic;
            }
            ++counted;
            // This bot outlives a minute; a lost game would end the figures early.
            if (rig.StateId() == "GameOverState") break;
            rows = std::max(rows, LevelRig::Record().linesRemoved);
        }
    }
    std::sort(times.begin(), times.end());
    const auto at = [](const std::vector<double>& sorted, double q) {
        return sorted[static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1))];
    };
    state.counters["median_ms"] = at(times, 0.5);
    state.counters["p99_ms"] = at(times, 0.99);
    state.counters["max_ms"] = times.back();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(counted);
    state.counters["drawing_allocs_per_frame"] = static_cast<double>(drawingAllocations) / static_cast<double>(counted);
    state.counters["logic_allocs_per_frame_without_saves"] =
        static_cast<double>(logicAllocations) / static_cast<double>(counted - saveFrames);
    state.counters["save_frames"] = static_cast<double>(saveFrames);
    state.counters["logic_allocs_per_save_frame"] =
        saveFrames ? static_cast<double>(saveAllocations) / static_cast<double>(saveFrames) : 0.;
    state.counters["rows"] = rows;
}
}  // namespace

BENCHMARK(BM_LevelDrawnByCpu)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
