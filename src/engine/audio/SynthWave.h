#pragma once
// The per-sample arithmetic of the synthesizer, inline so that a voice made a
// block at a time compiles to one loop per waveform. Every expression is the
// one tracks were made with: changing any of them changes the music's samples.
#include <cmath>
#include <numbers>

#include "engine/audio/Synth.h"

namespace eng::synth {

inline constexpr float TWO_PI = 2.f * std::numbers::pi_v<float>;

// The same as phase - floor(phase) for every input, -0 and NaN included; the
// common case of a phase already in (0, 1) skips the floor, which is most of
// the latency of a voice's phase from one sample to the next.
inline float Wrap(float phase) { return phase > 0.f && phase < 1.f ? phase : phase - std::floor(phase); }

// Smooths a unit step at phase 0 over one sample on each side (polynomial
// band-limited step), which removes most of the aliasing of hard edges.
inline float EdgeCorrection(float t, float dt) {
    if (dt <= 0.f) return 0.f;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

template <Wave W>
inline float Oscillate(float phase, float phaseStep) {
    if constexpr (W == Wave::Sine) {
        return std::sin(TWO_PI * phase);
    } else if constexpr (W == Wave::Triangle) {
        return 1.f - 4.f * std::abs(Wrap(phase + 0.25f) - 0.5f);
    } else if constexpr (W == Wave::Square) {
        float v = phase < 0.5f ? 1.f : -1.f;
        v += EdgeCorrection(phase, phaseStep);
        v -= EdgeCorrection(Wrap(phase + 0.5f), phaseStep);
        return v;
    } else if constexpr (W == Wave::SoftSquare) {
        static const float norm = 1.f / std::tanh(4.f);
        return std::tanh(4.f * std::sin(TWO_PI * phase)) * norm;
    } else if constexpr (W == Wave::Saw) {
        return 2.f * phase - 1.f - EdgeCorrection(phase, phaseStep);
    } else {
        return 0.f;
    }
}

}  // namespace eng::synth
