#include "scenes/Sounds.h"

#include "engine/Synth.h"

namespace scenes {
namespace {
eng::AudioClip Blip(const char* name, eng::Wave wave, float frequency, float endFrequency, float duration,
                    float volume) {
    eng::Tone tone;
    tone.wave = wave;
    tone.frequency = frequency;
    tone.endFrequency = endFrequency;
    tone.duration = duration;
    tone.envelope = {0.003f, duration * 0.6f, 0.3f, duration};
    tone.volume = volume;
    return eng::Synth(duration * 2.f + 0.1f).Add(tone).Normalize(0.6f).ToClip(name);
}
}  // namespace

const Sounds& Sounds::Get() {
    // Plain placeholder tones; the finished sound design replaces them.
    static const Sounds sounds{
        Blip("start", eng::Wave::Triangle, 523.f, 1046.f, 0.18f, 0.5f),
        Blip("pause", eng::Wave::Sine, 660.f, 440.f, 0.12f, 0.5f),
        Blip("gameOver", eng::Wave::Triangle, 330.f, 110.f, 0.5f, 0.5f),
        Blip("button", eng::Wave::Sine, 880.f, 660.f, 0.05f, 0.4f),
        Blip("moveX", eng::Wave::Sine, 440.f, 0.f, 0.03f, 0.3f),
        Blip("forceY", eng::Wave::Noise, 2000.f, 0.f, 0.03f, 0.2f),
        Blip("rotate", eng::Wave::Triangle, 660.f, 880.f, 0.05f, 0.3f),
        Blip("fixate", eng::Wave::Sine, 220.f, 160.f, 0.06f, 0.4f),
        Blip("remove", eng::Wave::Triangle, 784.f, 1568.f, 0.25f, 0.5f),
        Blip("counter", eng::Wave::Sine, 988.f, 0.f, 0.1f, 0.4f),
        Blip("informer", eng::Wave::Triangle, 1175.f, 1568.f, 0.15f, 0.4f),
    };
    return sounds;
}

}  // namespace scenes
