/*
 * Produces the samples of one tone and runs echo and reverb, each as an object that carries its
 * state from sample to sample. Next and Fill both end in Step, with waveform and glide picked once
 * per block as template arguments, so the inner loop branches on neither. Step advances
 * oscillator, low pass and envelope together, and the two filters read and write ring buffers.
 * Samples must therefore be asked for in track order, since nothing here can seek.
 */
#include "engine/audio/SynthVoice.h"

#include "engine/audio/SynthWave.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// A small fast generator for noise, local so clips never draw on the game's random numbers.
float NextNoise(std::uint32_t& state) {
    // Xorshift never leaves a state of zero, so the constructor puts a nonzero value in place of
    // seed 0.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.f - 1.f;
}

// At least one sample, because EchoFilter::Step reads the line before it writes; a delay shorter
// than a sample becomes one sample.
std::vector<float> Silence(std::size_t length) { return std::vector<float>(std::max<std::size_t>(length, 1), 0.f); }
}  // namespace

// Members initialise in the order the class declares them: glide_ needs count_, and held_ takes
// its first value from noise_. From 440 to 880 Hz over 1000 samples, glide_ is 2^(1/1000). A
// lowPass_ of 1 makes the filter in Step pass its input through.
ToneVoice::ToneVoice(const Tone& tone)
    : tone_(tone), count_(Synth::SampleIndex(std::max(0.f, tone.duration) + tone.envelope.release)),
      // The glide multiplies the frequency by the same factor every sample.
      glide_(tone.endFrequency > 0.f && count_ > 0
                 ? std::pow(tone.endFrequency / tone.frequency, 1.f / static_cast<float>(count_))
                 : 1.f),
      lowPass_(tone.lowPass > 0.f ? Synth::OnePole(tone.lowPass) : 1.f), noise_(tone.seed ? tone.seed : 0x9e3779b9u),
      held_(NextNoise(noise_)), frequency_(tone.frequency) {}

template <Wave W, bool Glides>
float ToneVoice::Step() {
    const float rate = static_cast<float>(Synth::SAMPLE_RATE);
    const float step = frequency_ / rate;
    float v;
    if constexpr (W == Wave::Noise) {
        // With a step of 0.25 a new value comes at phase 0.75, so each later value lasts four
        // samples and the first one three.
        if (phase_ + step >= 1.f) held_ = NextNoise(noise_);
        v = held_;
    } else {
        v = synth::Oscillate<W>(phase_, step);
    }
    phase_ = synth::Wrap(phase_ + step);
    // Without a glide the frequency stays as it is, and so does the step.
    if constexpr (Glides) frequency_ *= glide_;
    filtered_ += lowPass_ * (v - filtered_);
    const float t = static_cast<float>(index_++) / rate;
    return filtered_ * tone_.envelope.Level(t, tone_.duration) * tone_.volume;
}

template <Wave W, bool Glides>
void ToneVoice::FillAs(std::span<float> out) {
    // A local copy: out cannot alias it, so its state stays in registers.
    ToneVoice voice = *this;
    for (float& s : out) s = voice.Step<W, Glides>();
    *this = std::move(voice);
}

// Calls visit with this tone's waveform as a compile-time value.
template <bool Glides, class Visit>
void ToneVoice::ByWave(Visit visit) {
    switch (tone_.wave) {
    case Wave::Sine: return visit.template operator()<Wave::Sine, Glides>();
    case Wave::Triangle: return visit.template operator()<Wave::Triangle, Glides>();
    case Wave::Square: return visit.template operator()<Wave::Square, Glides>();
    case Wave::SoftSquare: return visit.template operator()<Wave::SoftSquare, Glides>();
    case Wave::Saw: return visit.template operator()<Wave::Saw, Glides>();
    case Wave::Noise: return visit.template operator()<Wave::Noise, Glides>();
    }
}

float ToneVoice::Next() {
    float v = 0.f;
    Fill(std::span<float>(&v, 1));
    return v;
}

void ToneVoice::Fill(std::span<float> out) {
    auto fill = [this, out]<Wave W, bool Glides>() { FillAs<W, Glides>(out); };
    if (glide_ != 1.f)
        ByWave<true>(fill);
    else
        ByWave<false>(fill);
}

EchoFilter::EchoFilter(float delay, float feedback, float wet)
    : line_(Silence(Synth::SampleIndex(delay))), feedback_(feedback), wet_(wet) {}

float EchoFilter::Step(float x) {
    const float delayed = line_[index_];
    // Feeding the output back makes the repeats: an input of 1 with feedback 0.5 and wet 0.4
    // returns as 0.4, 0.2, 0.1, one line length apart.
    line_[index_] = x + delayed * feedback_;
    if (++index_ == line_.size()) index_ = 0;
    return x + delayed * wet_;
}

void EchoFilter::Run(std::span<float> samples) {
    for (float& s : samples) s = Step(s);
}

ReverbFilter::ReverbFilter(float roomSize, float wet)
    : combs_{{Silence(1116)}, {Silence(1188)}, {Silence(1277)}, {Silence(1356)}},
      passes_{{Silence(556)}, {Silence(441)}}, feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.f, 1.f)), wet_(wet) {}

float ReverbFilter::Step(float x) {
    auto advance = [](Line& line, float written) {
        line.samples[line.index] = written;
        if (++line.index == line.samples.size()) line.index = 0;
    };
    float r = 0.f;
    for (Line& comb : combs_) {
        const float out = comb.samples[comb.index];
        // The low pass sits inside the feedback loop, so high frequencies fade faster with each
        // round.
        comb.damped += 0.6f * (out - comb.damped);
        advance(comb, x * 0.25f + comb.damped * feedback_);
        r += out;
    }
    for (Line& pass : passes_) {
        const float delayed = pass.samples[pass.index];
        // The all-pass spreads echoes in time without colouring them: an input of 1 gives -0.5 at
        // once, then 0.75 one line length later.
        const float v = r + 0.5f * delayed;
        advance(pass, v);
        r = delayed - 0.5f * v;
    }
    return x + r * wet_;
}

}  // namespace eng
