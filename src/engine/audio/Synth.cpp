/*
 * Builds a mono track of float samples by adding tones and other tracks into it, then filters,
 * scales and converts it to an AudioClip. The length is fixed at construction: sound past the end
 * is cut off, or wraps to the start when looping_ is set. SetLooping therefore has to come before
 * the Add, Mix and filter calls it should affect. Samples may exceed [-1, 1] while the track is
 * built; they are clamped at conversion, so Normalize belongs after the last step that changes
 * loudness.
 */
#include "engine/audio/Synth.h"

#include "engine/audio/SynthVoice.h"
#include "engine/audio/SynthWave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {
namespace {
using synth::TWO_PI;

template <class Out>
void Quantize(const std::vector<float>& in, Out& out) {
    // Scaling by 32767 keeps both ends in range: 1 becomes 32767 and -1 becomes -32767.
    for (float s : in) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
}
}  // namespace

Synth::Synth(float seconds) : samples_(SampleIndex(seconds), 0.f) {}

Synth& Synth::SetLooping(bool looping) {
    looping_ = looping;
    return *this;
}

// Picks the compile-time waveform for a wave known only at run time; Noise has no shape by phase
// here and gives 0.
float Synth::Oscillate(Wave wave, float phase, float phaseStep) {
    switch (wave) {
    case Wave::Sine: return synth::Oscillate<Wave::Sine>(phase, phaseStep);
    case Wave::Triangle: return synth::Oscillate<Wave::Triangle>(phase, phaseStep);
    case Wave::Square: return synth::Oscillate<Wave::Square>(phase, phaseStep);
    case Wave::SoftSquare: return synth::Oscillate<Wave::SoftSquare>(phase, phaseStep);
    case Wave::Saw: return synth::Oscillate<Wave::Saw>(phase, phaseStep);
    case Wave::Noise: return 0.f;
    }
    return 0.f;
}

float Synth::OnePole(float cutoffHz) {
    // The share of the distance to the input that a one-pole filter covers per sample: 0 for a
    // cutoff of 0, nearing 1 as it rises. At a rate of 44100, 1000 Hz gives about 0.13.
    return 1.f - std::exp(-TWO_PI * cutoffHz / static_cast<float>(SAMPLE_RATE));
}

std::size_t Synth::SampleIndex(float seconds) {
    // Negative times count as 0, so the cast to an unsigned type never sees a negative number.
    return static_cast<std::size_t>(std::lround(std::max(0.f, seconds) * SAMPLE_RATE));
}

// Pitch 69 is 440 Hz and each 12 steps double it: 81 gives 880 Hz.
float Synth::NoteFrequency(int pitch) { return 440.f * std::exp2(static_cast<float>(pitch - 69) / 12.f); }

Synth& Synth::Add(const Tone& tone, float at) {
    const std::size_t size = samples_.size();
    if (size == 0 || tone.frequency <= 0.f) return *this;
    ToneVoice voice(tone);
    const std::size_t start = SampleIndex(at);
    std::array<float, 512> block;
    // i advances in the inner loop, one sample at a time; the voice is rendered in blocks of up to
    // 512 into a stack buffer.
    for (std::size_t i = 0; i < voice.Count();) {
        const std::size_t n = std::min(block.size(), voice.Count() - i);
        voice.Fill(std::span(block.data(), n));
        for (std::size_t k = 0; k < n; ++k, ++i) {
            std::size_t index = start + i;
            if (index >= size) {
                // Indexes only grow from here, so nothing later in the tone could land inside the
                // track.
                if (!looping_) return *this;
                // In a looping track of 1000 samples, a tone started at 900 puts its sample 150 at
                // index 50. The remainder also handles tones longer than the whole track.
                index %= size;
            }
            samples_[index] += block[k];
        }
    }
    return *this;
}

Synth& Synth::Sequence(const Tone& instrument, std::span<const SynthNote> notes) {
    for (const SynthNote& note : notes) {
        Tone tone = instrument;
        tone.frequency = NoteFrequency(note.pitch);
        // Keeps the sweep's ratio, not its end pitch: an instrument going from 200 to 100 Hz,
        // played at 440, ends at 220.
        if (instrument.endFrequency > 0.f) tone.endFrequency = instrument.endFrequency * tone.frequency / instrument.frequency;
        tone.duration = note.duration;
        tone.volume = instrument.volume * note.velocity;
        Add(tone, note.at);
    }
    return *this;
}

Synth& Synth::Mix(const Synth& other, float at, float gain) {
    const std::size_t size = samples_.size();
    if (size == 0) return *this;
    const std::size_t start = SampleIndex(at);
    for (std::size_t i = 0; i < other.samples_.size(); ++i) {
        std::size_t index = start + i;
        if (index >= size) {
            if (!looping_) break;
            // Wraps as in Add, so a tail mixed near the end of a loop continues at its start.
            index %= size;
        }
        samples_[index] += other.samples_[i] * gain;
    }
    return *this;
}

// Runs a stateful filter over the track. A looping track is run through once
// to fill the filter's state from the end, then again for real, so the start
// hears the tail of the end.
template <class Filter>
void Synth::Process(Filter&& filter) {
    if (looping_)
        for (float s : samples_) (void)filter(s);
    for (float& s : samples_) s = filter(s);
}

Synth& Synth::LowPass(float cutoffHz) {
    const float a = OnePole(cutoffHz);
    float y = 0.f;
    // y lives outside the lambda, so its value carries over from the warm-up pass to the real one.
    Process([&](float x) { return y += a * (x - y); });
    return *this;
}

Synth& Synth::HighPass(float cutoffHz) {
    const float a = OnePole(cutoffHz);
    float y = 0.f;
    // Subtracts the low-passed signal from the input, which leaves the part above the cutoff.
    Process([&](float x) { return x - (y += a * (x - y)); });
    return *this;
}

Synth& Synth::Echo(float delay, float feedback, float wet) {
    EchoFilter echo(delay, feedback, wet);
    Process([&](float x) { return echo.Step(x); });
    return *this;
}

Synth& Synth::Reverb(float roomSize, float wet) {
    ReverbFilter reverb(roomSize, wet);
    Process([&](float x) { return reverb.Step(x); });
    return *this;
}

Synth& Synth::Gain(float gain) {
    for (float& s : samples_) s *= gain;
    return *this;
}

Synth& Synth::Normalize(float peak) {
    const float current = Peak();
    // A silent track is left alone, as its peak of 0 cannot be divided by.
    return current > 0.f ? Gain(peak / current) : *this;
}

float Synth::Seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(SAMPLE_RATE); }

float Synth::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

AudioClip Synth::ToClip(std::string name, SampleFormat format) const {
    if (format == SampleFormat::Int16) {
        std::vector<std::int16_t> out;
        out.reserve(samples_.size());
        Quantize(samples_, out);
        return AudioClip(std::move(name), 1, std::move(out));
    }
    // Clamps a copy, so the track keeps its full range and can be worked on further.
    std::vector<float> out(samples_);
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
    return AudioClip(std::move(name), 1, std::move(out));
}

AudioClip Synth::ToStereoClip(std::string name, const Synth& left, const Synth& right, SampleFormat format) {
    // The loop below reads both tracks by the same index, so their lengths must match.
    if (left.samples_.size() != right.samples_.size())
        throw std::invalid_argument("stereo clip \"" + name + "\": tracks differ in length");
    std::vector<float> both;
    both.reserve(left.samples_.size() * 2);
    for (std::size_t i = 0; i < left.samples_.size(); ++i) {
        // Left goes first in each frame, the interleaved order that AudioClip::Sample indexes.
        both.push_back(std::clamp(left.samples_[i], -1.f, 1.f));
        both.push_back(std::clamp(right.samples_[i], -1.f, 1.f));
    }
    if (format == SampleFormat::Float32) return AudioClip(std::move(name), 2, std::move(both));
    std::vector<std::int16_t> out;
    out.reserve(both.size());
    Quantize(both, out);
    return AudioClip(std::move(name), 2, std::move(out));
}

}  // namespace eng
