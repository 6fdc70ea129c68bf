// Heap allocations and time of one frame of the audio system in steady state:
// a looping music source, looping effect sources and a music fade running.
#include "engine/backend/sdl/SdlFontRasterizer.h"
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/audio/Synth.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "CountingNew.h"


namespace {
// Body shared by both benchmarks, which differ only in whether the SDL device replaces the
// engine's initial one.
void RunFrames(benchmark::State& state, bool sdlDevice) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    eng::Engine engine{eng::MakeSdlFontRasterizer()};
    eng::AudioSystem& audio = engine.audio();
    if (sdlDevice) audio.SetDevice(std::make_unique<eng::SdlAudioDevice>());
    eng::Tone tone;
    tone.wave = eng::Wave::SoftSquare;
    const eng::AudioClip& clip = audio.AddClip(eng::Synth(0.5f).Add(tone).ToClip("loop"));
    for (int i = 0; i < 9; ++i) {
        auto* source = engine.CreateNode("source")->AddComponent<eng::AudioSource>();
        // Source 0 alone plays through the faded group; the other eight use "effectsVol".
        source->outputGroup = i == 0 ? "musicVol" : "effectsVol";
        source->clip = &clip;
        source->loop = true;
        source->Play();
    }
    // A copy, advanced by hand: the engine is never stepped, so the frames measure audio work
    // alone.
    eng::Clock clock = engine.clock();
    float level = 0.f;
    auto frame = [&] {
        clock.realTime += 1.0 / 60.0;
        // Falls by 0.5 a frame, reaching -80 on the 160th, then jumps back to 0 on the 161st, so
        // the mixer gets a changed value every frame.
        level = level <= -80.f ? 0.f : level - 0.5f;
        audio.mixer().SetFloat("musicVol", level);
        audio.Update(clock);
    };
    // Run before the counter is read, to keep first-use allocations out of the figure.
    for (int i = 0; i < 10; ++i) frame();
    const long long before = gAllocations.load();
    for (auto _ : state) frame();
    // The counter covers all threads, so allocations made off this one during the loop are
    // included.
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
    state.counters["voices"] = static_cast<double>(audio.VoiceCount());
}

void BM_AudioUpdateNullDevice(benchmark::State& state) { RunFrames(state, false); }
void BM_AudioUpdateSdlDevice(benchmark::State& state) { RunFrames(state, true); }
}  // namespace

BENCHMARK(BM_AudioUpdateNullDevice);
BENCHMARK(BM_AudioUpdateSdlDevice);
BENCHMARK_MAIN();
