// The pause panel at rest, as the window's loop wakes for it: one step of the
// game, the draw list built and drawn by the CPU renderer at the window's
// 540 x 960 (a frame equal to the last one, so nothing is redrawn). Reports
// the time of a wake and of building its draw list alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "CountingNew.h"
#include "LevelRig.h"
#include "engine/render/DrawList.h"
#include "engine/render/soft/SoftRenderer.h"
#include "game/PanelsController.h"

namespace {
using Clock = std::chrono::steady_clock;

void BM_PausePanelWake(benchmark::State& state) {
    constexpr int kWidth = 540, kHeight = 960;
    LevelRig rig(2);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    const eng::PixelTarget target{pixels.data(), kWidth, kHeight, kWidth * 4};
    eng::SoftRenderer renderer;
    eng::DrawList list;
    const auto wake = [&] {
        rig.Step();
        eng::BuildDrawList(rig.engine, list);
        renderer.Render(list, target);
    };
    for (int i = 0; i < 240; ++i) wake();  // past the count-down
    if (auto* panels = rig.engine.FindComponent<PanelsController>()) panels->PauseButton();
    for (int i = 0; i < 300; ++i) wake();  // the panel's tweens settle
    double listSeconds = 0.0;
    const long long before = gAllocations.load();
    for (auto _ : state) {
        const auto start = Clock::now();
        rig.Step();
        const auto stepped = Clock::now();
        eng::BuildDrawList(rig.engine, list);
        const auto built = Clock::now();
        renderer.Render(list, target);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        listSeconds += std::chrono::duration<double>(built - stepped).count();
    }
    const auto wakes = static_cast<double>(state.iterations());
    state.counters["draw_list_us"] = listSeconds / wakes * 1e6;
    state.counters["items"] = static_cast<double>(list.items.size());
    state.counters["allocs_per_wake"] = static_cast<double>(gAllocations.load() - before) / wakes;
}
}  // namespace

BENCHMARK(BM_PausePanelWake)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
