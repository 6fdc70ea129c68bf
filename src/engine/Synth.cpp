/*
 * Builds mono float tracks by adding tones, note sequences and other tracks into `samples_`,
 * filters them in place, and turns them into 16-bit or float clips. The length is fixed when the
 * track is made, and the editing methods return the track itself so calls can be chained.
 * SetLooping has to come before the calls it should affect: it decides whether sound past the end
 * wraps to the start and whether a filter warms up first. Samples may go beyond -1 to 1 while
 * mixing; the clip makers clamp them.
 */
#include "engine/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace eng {
namespace {
constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Smooths a unit step at phase 0 over one sample on each side (polynomial
// band-limited step), which removes most of the aliasing of hard edges.
float EdgeCorrection(float t, float dt) {
    // Without a phase step there is no width to smooth, and the divisions below would be by zero.
    if (dt <= 0.f) return 0.f;
    // Just after the edge the correction climbs from -1 to 0. A square at phase 0 thus gives 1 - 1
    // = 0, the middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    // Just before the edge it climbs from 0 towards 1, which meets the other side at the same
    // middle value.
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Keeps the fractional part, for negative input too: -0.25 becomes 0.75.
float Wrap(float phase) { return phase - std::floor(phase); }

// Coefficient of a one-pole low pass at this cutoff.
float OnePole(float cutoffHz) {
    // 0 Hz gives 0, so the filter never moves; high cutoffs approach 1, where it follows its
    // input.
    return 1.f - std::exp(-kTwoPi * cutoffHz / static_cast<float>(Synth::SAMPLE_RATE));
}

// A small fast generator for noise, local so clips never draw on the game's random numbers.
struct NoiseSource {
    std::uint32_t state;
    // A zero state would stay zero through every shift and xor, so a zero seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

class DelayLine {
public:
    // At least one cell, so the index is valid even for a zero delay, which then acts as a delay
    // of one sample.
    explicit DelayLine(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.f) {}
    // Call Read before Write for each sample: the cell at the index holds the oldest value, and
    // Write replaces it and moves on.
    [[nodiscard]] float Read() const { return buffer_[index_]; }
    void Write(float v) {
        buffer_[index_] = v;
        if (++index_ == buffer_.size()) index_ = 0;
    }

private:
    std::vector<float> buffer_;
    std::size_t index_ = 0;
};

// A feedback comb with a damped loop, the body of the reverb.
struct Comb {
    DelayLine line;
    float feedback;
    float damped = 0.f;
    float Step(float x) {
        const float out = line.Read();
        // A low pass inside the loop, so high frequencies fade faster than low ones with every
        // pass.
        damped += 0.6f * (out - damped);
        line.Write(x + damped * feedback);
        return out;
    }
};

struct AllPass {
    DelayLine line;
    float Step(float x) {
        const float delayed = line.Read();
        const float v = x + 0.5f * delayed;
        line.Write(v);
        return delayed - 0.5f * v;
    }
};

std::size_t SampleIndex(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.f, seconds) * Synth::SAMPLE_RATE));
}

template <class Out>
void Quantize(const std::vector<float>& in, Out& out) {
    // Clamping comes first so the scaled value fits 16 bits: 1 becomes 32767 and -1 becomes
    // -32767.
    for (float s : in) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)));
}
}  // namespace

// `hold` is the time at which the release begins. The release fades from the level reached by
// then: with an attack of 0.1 and a hold of 0.05 it starts at 0.5, not at 1. An attack, decay or
// release of zero is skipped by its comparison, so none of them divides by zero.
float Envelope::Level(float t, float hold) const {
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

Synth::Synth(float seconds) : samples_(SampleIndex(seconds), 0.f) {}

Synth& Synth::SetLooping(bool looping) {
    looping_ = looping;
    return *this;
}

// `phase` is the position in the cycle, from 0 to 1, and `phaseStep` its advance per sample, which
// sets how wide the edges are smoothed.
float Synth::Oscillate(Wave wave, float phase, float phaseStep) {
    switch (wave) {
    case Wave::Sine: return std::sin(kTwoPi * phase);
    // The quarter shift makes it start at 0 like the sine, with 1 at phase 0.25 and -1 at 0.75.
    case Wave::Triangle: return 1.f - 4.f * std::abs(Wrap(phase + 0.25f) - 0.5f);
    case Wave::Square: {
        float v = phase < 0.5f ? 1.f : -1.f;
        v += EdgeCorrection(phase, phaseStep);
        // The falling edge sits at phase 0.5; shifting by half a cycle brings it to 0, and the
        // sign is turned because it falls.
        v -= EdgeCorrection(Wrap(phase + 0.5f), phaseStep);
        return v;
    }
    case Wave::SoftSquare: {
        // Scales the flattened sine so that its peak is exactly 1.
        static const float norm = 1.f / std::tanh(4.f);
        return std::tanh(4.f * std::sin(kTwoPi * phase)) * norm;
    }
    case Wave::Saw: return 2.f * phase - 1.f - EdgeCorrection(phase, phaseStep);
    // Noise needs a generator that lasts across samples, so Add makes it itself.
    case Wave::Noise: return 0.f;
    }
    return 0.f;
}

// Pitch 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz.
float Synth::NoteFrequency(int pitch) { return 440.f * std::exp2(static_cast<float>(pitch - 69) / 12.f); }

Synth& Synth::Add(const Tone& tone, float at) {
    const std::size_t size = samples_.size();
    // An empty track would make the wrap below a modulo by zero, and the glide divides by the
    // frequency.
    if (size == 0 || tone.frequency <= 0.f) return *this;
    // The release follows the duration, so the tone sounds longer than `duration` says.
    const float total = std::max(0.f, tone.duration) + tone.envelope.release;
    const std::size_t count = SampleIndex(total);
    const std::size_t start = SampleIndex(at);
    const float rate = static_cast<float>(SAMPLE_RATE);
    // The glide multiplies the frequency by the same factor every sample.
    const float glide = tone.endFrequency > 0.f && count > 0
                            ? std::pow(tone.endFrequency / tone.frequency, 1.f / static_cast<float>(count))
                            : 1.f;
    // A coefficient of 1 passes the wave through unchanged when no low pass is asked for.
    const float lowPass = tone.lowPass > 0.f ? OnePole(tone.lowPass) : 1.f;
    NoiseSource noise(tone.seed);
    float held = noise.Next();
    float frequency = tone.frequency;
    float phase = 0.f;
    float filtered = 0.f;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t index = start + i;
        if (index >= size) {
            // A one-shot track drops what runs past its end; a looping one carries it round to the
            // start.
            if (!looping_) break;
            index %= size;
        }
        const float step = frequency / rate;
        float v;
        if (tone.wave == Wave::Noise) {
            // A new random value is drawn once per cycle, so the frequency sets how coarse the
            // noise is.
            if (phase + step >= 1.f) held = noise.Next();
            v = held;
        } else {
            v = Oscillate(tone.wave, phase, step);
        }
        // The phase is accumulated, not computed from the time, so a gliding frequency causes no
        // jumps in the wave.
        phase = Wrap(phase + step);
        // The end frequency is reached after the release, not at `duration`. From 400 to 800 Hz
        // the halfway point is about 566 Hz.
        frequency *= glide;
        filtered += lowPass * (v - filtered);
        const float t = static_cast<float>(i) / rate;
        samples_[index] += filtered * tone.envelope.Level(t, tone.duration) * tone.volume;
    }
    return *this;
}

// Each note is a copy of the instrument, seed included, so repeated noise notes use the same
// random values.
Synth& Synth::Sequence(const Tone& instrument, std::span<const SynthNote> notes) {
    for (const SynthNote& note : notes) {
        Tone tone = instrument;
        tone.frequency = NoteFrequency(note.pitch);
        // Keeps the glide's ratio: an instrument going from 200 to 100 Hz makes a 440 Hz note fall
        // to 220 Hz. The instrument's own frequency must not be zero here.
        if (instrument.endFrequency > 0.f) tone.endFrequency = instrument.endFrequency * tone.frequency / instrument.frequency;
        tone.duration = note.duration;
        tone.volume = instrument.volume * note.velocity;
        Add(tone, note.at);
    }
    return *this;
}

// Follows the same rule as Add at the end of the track: cut when one-shot, wrapped when looping.
Synth& Synth::Mix(const Synth& other, float at, float gain) {
    const std::size_t size = samples_.size();
    if (size == 0) return *this;
    const std::size_t start = SampleIndex(at);
    for (std::size_t i = 0; i < other.samples_.size(); ++i) {
        std::size_t index = start + i;
        if (index >= size) {
            if (!looping_) break;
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
    // `y` moves the fraction `a` of the way to each input sample.
    Process([&](float x) { return y += a * (x - y); });
    return *this;
}

Synth& Synth::HighPass(float cutoffHz) {
    const float a = OnePole(cutoffHz);
    float y = 0.f;
    // Subtracts the low-passed signal, which leaves what lies above the cutoff.
    Process([&](float x) { return x - (y += a * (x - y)); });
    return *this;
}

// With feedback 0.5 and wet 0.4 a click of 1 returns as 0.4, 0.2, 0.1 and so on. Feedback has to
// stay below 1 for the echoes to die away. The track is not lengthened, so a one-shot needs
// silence at its end for them.
Synth& Synth::Echo(float delay, float feedback, float wet) {
    DelayLine line(SampleIndex(delay));
    Process([&](float x) {
        const float delayed = line.Read();
        line.Write(x + delayed * feedback);
        return x + delayed * wet;
    });
    return *this;
}

Synth& Synth::Reverb(float roomSize, float wet) {
    // Stays between 0.7 and 0.98, below 1, so the tail always fades.
    const float feedback = 0.7f + 0.28f * std::clamp(roomSize, 0.f, 1.f);
    // The lengths are in samples and differ, so the echoes of the four combs do not pile up at the
    // same moments.
    Comb combs[] = {{DelayLine(1116), feedback}, {DelayLine(1188), feedback},
                    {DelayLine(1277), feedback}, {DelayLine(1356), feedback}};
    AllPass passes[] = {{DelayLine(556)}, {DelayLine(441)}};
    Process([&](float x) {
        float r = 0.f;
        // The combs run side by side on a quarter of the input each, then the all-passes run one
        // after the other on their sum.
        for (Comb& c : combs) r += c.Step(x * 0.25f);
        for (AllPass& p : passes) r = p.Step(r);
        return x + r * wet;
    });
    return *this;
}

Synth& Synth::Gain(float gain) {
    for (float& s : samples_) s *= gain;
    return *this;
}

Synth& Synth::Normalize(float peak) {
    const float current = Peak();
    // A silent track has no peak to scale by and is left as it is.
    return current > 0.f ? Gain(peak / current) : *this;
}

float Synth::Seconds() const { return static_cast<float>(samples_.size()) / static_cast<float>(SAMPLE_RATE); }

float Synth::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::abs(s));
    return peak;
}

// Works on a copy or a new buffer, so the track can be edited or converted again afterwards.
AudioClip Synth::ToClip(std::string name, SampleFormat format) const {
    if (format == SampleFormat::Int16) {
        std::vector<std::int16_t> out;
        out.reserve(samples_.size());
        Quantize(samples_, out);
        return AudioClip(std::move(name), 1, std::move(out));
    }
    std::vector<float> out(samples_);
    for (float& s : out) s = std::clamp(s, -1.f, 1.f);
    return AudioClip(std::move(name), 1, std::move(out));
}

AudioClip Synth::ToStereoClip(std::string name, const Synth& left, const Synth& right, SampleFormat format) {
    // The loop below indexes both tracks by the left one's length, so a shorter right track would
    // be read past its end.
    if (left.samples_.size() != right.samples_.size())
        throw std::invalid_argument("stereo clip \"" + name + "\": tracks differ in length");
    std::vector<float> both;
    both.reserve(left.samples_.size() * 2);
    for (std::size_t i = 0; i < left.samples_.size(); ++i) {
        // Left and right samples alternate, as the two-channel clip is built from one buffer.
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
