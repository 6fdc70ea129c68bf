// One frame of a level's logic, nothing drawn: the worst case, a four-row
// clear with its row flashes, forty destroy effects, the score count-up and a
// trail all running, and the save when the removal ends; and the heap
// allocations of the frames in which pieces fall, after warm-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "LevelRig.h"
#include "game/RoundState.h"

namespace {
std::atomic<long long> gAllocations{0};
// Only the thread that steps the engine counts: the save writer's thread
// allocates on its own time, not in a frame.
thread_local bool tCounts = false;
}  // namespace

// Not inlined, so that the optimiser does not pair a new-expression with the
// free inside and warn about a mismatch that is not one.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (tCounts) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {
using Clock = std::chrono::steady_clock;
constexpr int I_KIND = 5;

RoundState& Round(const LevelRig& rig) {
    return *dynamic_cast<RoundState*>(rig.game->Machine()->TargetsOf("PushNextState").front());
}

// Brings an I to its start over a well whose four bottom rows are full but
// for column 0, stands it up in column 0 and forces it down.
void StageFourRowClear(LevelRig& rig) {
    for (;;) {
        rig.StepUntil("RoundState");
        if (rig.game->ActivePiece()->Id() == I_KIND) break;
        rig.PutNext(I_KIND);
        rig.game->OnFallButtonDown();
        rig.StepUntil("FixateTetrominoState");
    }
    rig.ClearWell();
    for (int r = 16; r < 20; ++r)
        for (int c = 1; c < 10; ++c) rig.FillCell(r, c, 1 + (r + c) % 7);
    BrixelState& state = *rig.game->GetCurrentState();
    state.OnRotatePressed();
    for (int i = 0; i < 6; ++i) state.MoveHorizontal(-1);
    rig.game->OnFallButtonDown();
    rig.StepUntil("FixateTetrominoState");
    rig.game->OnFallButtonUp();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Each iteration is one whole clear: the removal frame and every frame after
// it until the next piece enters (flashes, destroy effects, count-up, the
// drop, the speed change, and the frame that saves and brings the next piece). A trail is added right after the
// removal frame: in play it has faded by then, but the worst case has it.
// The time reported is the sum of those frames; the counters give the frame.
void BM_LevelFourRowClearFrames(benchmark::State& state) {
    LevelRig rig;
    double removalFrames = 0.0;
    double saveFrames = 0.0;
    double worstFrame = 0.0;
    long long frames = 0;
    long long windows = 0;
    double total = 0.0;
    for (auto _ : state) {
        StageFourRowClear(rig);
        double window = 0.0;
        // The fixation's wait runs out in one of these frames.
        for (int i = 0; i < 120 && rig.StateId() != "RemoveLinesState"; ++i) {
            const auto start = Clock::now();
            rig.Step();
            const double t = Seconds(Clock::now() - start);
            if (rig.StateId() == "RemoveLinesState") {
                removalFrames += t;
                window += t;
                worstFrame = std::max(worstFrame, t);
                ++frames;
            }
        }
        // As many trail groups as a forced fall leaves within their 0.3 s fade.
        for (int k = 0; k < 10; ++k) {
            rig.game->Round().PutPiece({-1, 2 + k});
            Round(rig).CreateTrail();
        }
        while (rig.StateId() != "RoundState") {
            const auto start = Clock::now();
            rig.Step();
            const double t = Seconds(Clock::now() - start);
            window += t;
            worstFrame = std::max(worstFrame, t);
            ++frames;
            if (rig.StateId() == "RoundState") saveFrames += t;
        }
        if (LevelRig::Record().linesRemoved % 4 != 0) state.SkipWithError("the clear did not take four rows");
        ++windows;
        total += window;
        state.SetIterationTime(window);
    }
    state.counters["frames_per_clear"] = static_cast<double>(frames) / static_cast<double>(windows);
    state.counters["mean_frame_us"] = total / static_cast<double>(frames) * 1e6;
    state.counters["removal_frame_us"] = removalFrames / static_cast<double>(windows) * 1e6;
    state.counters["save_and_next_piece_frame_us"] = saveFrames / static_cast<double>(windows) * 1e6;
    state.counters["worst_frame_us"] = worstFrame * 1e6;
}

// Frames in which a piece falls at the normal pace, or dragged down with its
// trail, counted only after warm-up (a few pieces landed, so pools and the
// engine's lists have reached their size) and never in a landing's frames.
void FallingAllocations(benchmark::State& state, bool forced) {
    tCounts = true;
    LevelRig rig;
    // Warm-up: landings, most of them forced, until the pools and the
    // engine's lists have grown to what a fall needs. The well is emptied
    // only while a piece falls: the removal state writes back its own copy.
    for (int i = 0; i < 40; ++i) {
        rig.StepUntil("RoundState");
        if (i % 4 == 3) rig.ClearWell();
        if (i % 3) rig.game->OnFallButtonDown();
        rig.StepUntil("FixateTetrominoState");
        rig.game->OnFallButtonUp();
    }
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (rig.StateId() != "RoundState") {
            state.PauseTiming();
            rig.StepUntil("RoundState");
            rig.ClearWell();
            rig.Step();
            if (forced) rig.game->OnFallButtonDown();
            state.ResumeTiming();
        }
        const long long before = gAllocations.load();
        rig.Step();
        if (rig.StateId() == "RoundState") {
            allocations += gAllocations.load() - before;
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["frames_counted"] = static_cast<double>(frames);
}

void BM_LevelFallingAllocations(benchmark::State& state) { FallingAllocations(state, false); }
void BM_LevelForcedFallAllocations(benchmark::State& state) { FallingAllocations(state, true); }
}  // namespace

BENCHMARK(BM_LevelFourRowClearFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelFallingAllocations)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelForcedFallAllocations)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
