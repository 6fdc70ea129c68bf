// Time to make one second of the music as it plays: the work the audio
// thread does for the streamed loop, read in the device's block size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/Sounds.h"

namespace {
void BM_MusicSecond(benchmark::State& state) {
    const eng::AudioClip& music = scenes::Sounds::Get().music;
    auto stream = music.OpenStream();
    constexpr std::size_t BLOCK = 1024;
    std::vector<std::int16_t> block(BLOCK * static_cast<std::size_t>(music.Channels()));
    const std::size_t blocksPerSecond = static_cast<std::size_t>(music.SampleRate()) / BLOCK;
    for (auto _ : state) {
        for (std::size_t i = 0; i < blocksPerSecond; ++i) stream->Read(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["ns/sample"] = benchmark::Counter(
        static_cast<double>(blocksPerSecond * BLOCK), benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
}
BENCHMARK(BM_MusicSecond)->Unit(benchmark::kMillisecond)->MinTime(2.0);
}  // namespace

BENCHMARK_MAIN();
