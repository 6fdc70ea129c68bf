#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {

// The samples of one tone, one after another: exactly what Synth::Add writes
// for it, so music made as it plays sounds the same as a track made
// whole.
class ToneVoice {
public:
    explicit ToneVoice(const Tone& tone);

    // How many samples the tone lasts, its release included.
    [[nodiscard]] std::size_t Count() const { return count_; }
    // The next sample; past Count() the tone goes on as if it had no end.
    [[nodiscard]] float Next();
    // The next out.size() samples, as Next() gives them one by one.
    void Fill(std::span<float> out);

private:
    template <Wave W, bool Glides> float Step();
    template <Wave W, bool Glides> void FillAs(std::span<float> out);
    template <bool Glides, class Visit> void ByWave(Visit visit);

    Tone tone_;
    std::size_t count_;
    std::size_t index_ = 0;
    float glide_;
    float lowPass_;
    std::uint32_t noise_;
    float held_;
    float frequency_;
    float phase_ = 0.f;
    float filtered_ = 0.f;
};

// Repeats delayed by `delay` seconds, each `feedback` times the last, added at
// `wet` to the dry sound. Copies carry the whole state, so a copy taken at a
// point of a track goes on from there.
class EchoFilter {
public:
    EchoFilter(float delay, float feedback, float wet);
    [[nodiscard]] float Step(float x);
    // Step over every sample of the span, in place.
    void Run(std::span<float> samples);

private:
    std::vector<float> line_;
    std::size_t index_ = 0;
    float feedback_;
    float wet_;
};

// A small room: four damped feedback combs into two all-passes. roomSize
// 0..1 sets how long it rings. Copies carry the whole state.
class ReverbFilter {
public:
    ReverbFilter(float roomSize, float wet);
    [[nodiscard]] float Step(float x);

private:
    struct Line {
        std::vector<float> samples;
        std::size_t index = 0;
        float damped = 0.f;
    };
    static constexpr std::size_t COMBS = 4;
    static constexpr std::size_t PASSES = 2;
    Line combs_[COMBS];
    Line passes_[PASSES];
    float feedback_;
    float wet_;
};

}  // namespace eng
