#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// Square and saw are band-limited (their edges are smoothed so high notes do
// not alias); SoftSquare is a rounded square, warmer than Square. Noise is
// sample-and-hold: a new random value `frequency` times a second, so a high
// frequency hisses and a low one rumbles.
enum class Wave { Sine, Triangle, Square, SoftSquare, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level in 0..1. Attack
// and decay play while the note is held; the release starts from whatever
// level the note had reached when it was let go.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.12f;

    // Level t seconds after the note starts, for a note held `hold` seconds.
    // Inline: voices ask it every sample.
    [[nodiscard]] float Level(float t, float hold) const {
        auto held = [this](float time) {
            if (time < attack) return time / attack;
            time -= attack;
            if (time < decay) return 1.f - (1.f - sustain) * time / decay;
            return sustain;
        };
        if (t < 0.f) return 0.f;
        if (t < hold) return held(t);
        const float afterRelease = t - hold;
        if (afterRelease >= release) return 0.f;
        return held(hold) * (1.f - afterRelease / release);
    }
};

// One sound: a waveform under an envelope, optionally gliding in pitch.
struct Tone {
    Wave wave = Wave::Sine;
    float frequency = 440.f;  // Hz at the start
    float endFrequency = 0.f; // Hz at the end of the release, reached on an even musical curve; 0: no glide
    float duration = 0.2f;    // seconds held; the envelope's release follows
    Envelope envelope;
    float volume = 0.5f;
    float lowPass = 0.f;      // one-pole cutoff in Hz for this tone alone; 0: none
    std::uint32_t seed = 1;   // of the noise, so a clip sounds the same every run
};

// A note of a sequence: `pitch` is a MIDI note number (69 = A at 440 Hz).
struct SynthNote {
    float at = 0.f;
    int pitch = 69;
    float duration = 0.2f;
    float velocity = 1.f;
};

// A mono track being built: tones are added at times, then the whole track is
// filtered and turned into a clip. Everything is deterministic.
//
// A looping track wraps: a tone that runs past the end continues at the start,
// and filters, echoes and reverb carry their tails over the seam, so the clip
// repeats without a click. A track that does not loop cuts tails at its end;
// leave room for them.
class Synth {
public:
    static constexpr int SAMPLE_RATE = AudioClip::SAMPLE_RATE;

    explicit Synth(float seconds);

    Synth& SetLooping(bool looping);
    Synth& Add(const Tone& tone, float at = 0.f);
    // Each note is `instrument` at the note's pitch (a glide keeps its ratio),
    // held for the note's duration, scaled by its velocity.
    Synth& Sequence(const Tone& instrument, std::span<const SynthNote> notes);
    Synth& Mix(const Synth& other, float at = 0.f, float gain = 1.f);

    Synth& LowPass(float cutoffHz);
    Synth& HighPass(float cutoffHz);
    // Repeats delayed by `delay` seconds, each `feedback` times the last,
    // added at `wet` to the dry sound.
    Synth& Echo(float delay, float feedback, float wet);
    // A small room: roomSize 0..1 sets how long it rings.
    Synth& Reverb(float roomSize, float wet);
    Synth& Gain(float gain);
    // Scales so the loudest sample is `peak`; a silent track stays silent.
    Synth& Normalize(float peak = 0.9f);

    [[nodiscard]] float Seconds() const;
    [[nodiscard]] float Peak() const;
    [[nodiscard]] const std::vector<float>& Samples() const { return samples_; }

    // Samples beyond [-1, 1] are clipped.
    [[nodiscard]] AudioClip ToClip(std::string name, SampleFormat format = SampleFormat::Float32) const;
    // Throws std::invalid_argument when the two tracks differ in length.
    [[nodiscard]] static AudioClip ToStereoClip(std::string name, const Synth& left, const Synth& right,
                                                SampleFormat format = SampleFormat::Float32);

    // One sample of a unit waveform at phase 0..1; phaseStep (frequency /
    // sample rate) sets the smoothing of band-limited edges. Noise gives 0.
    [[nodiscard]] static float Oscillate(Wave wave, float phase, float phaseStep);
    [[nodiscard]] static float NoteFrequency(int pitch);
    // Coefficient of a one-pole low pass at this cutoff.
    [[nodiscard]] static float OnePole(float cutoffHz);
    // The sample at which `seconds` falls (0 for negative times).
    [[nodiscard]] static std::size_t SampleIndex(float seconds);

private:
    template <class Filter> void Process(Filter&& filter);

    std::vector<float> samples_;
    bool looping_ = false;
};

}  // namespace eng
