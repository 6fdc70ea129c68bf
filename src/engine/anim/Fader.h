#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace eng {

class Engine;

// Fades to a scene by name. A full-screen cover of the given colour rises in
// opacity by `speed` per second of real time; at full cover onStartLoading
// runs and the scene loads; then the cover falls at the same rate and, when it
// is gone, onFinishFading runs and the next fade is accepted. Real time is
// used, so a paused game still fades.
class Fader {
public:
    // False, and nothing happens, while a fade runs.
    bool FadeTo(std::string scene, Color color, float speed, std::function<void()> onStartLoading = {},
                std::function<void()> onFinishFading = {});
    [[nodiscard]] bool IsFading() const { return phase_ != Phase::Idle; }
    [[nodiscard]] float CoverAlpha() const { return alpha_; }
    [[nodiscard]] Color CoverColor() const { return color_.WithAlpha(alpha_); }

    void Update(Engine& engine, float realDeltaTime);

private:
    enum class Phase { Idle, Rising, Falling };
    Phase phase_ = Phase::Idle;
    std::string scene_;
    Color color_ = Color::White;
    float speed_ = 5.f;
    float alpha_ = 0.f;
    std::function<void()> onStartLoading_;
    std::function<void()> onFinishFading_;
};

}  // namespace eng
