/*
 * Drives a fade as a three-phase machine: FadeTo stores the request, and Update raises the cover,
 * loads the scene at full cover and lowers it again.
 */
#include "engine/anim/Fader.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace eng {

bool Fader::FadeTo(std::string scene, Color color, float speed, std::function<void()> onStartLoading,
                   std::function<void()> onFinishFading) {
    if (phase_ != Phase::Idle) return false;
    phase_ = Phase::Rising;
    scene_ = std::move(scene);
    color_ = color;
    // At zero or negative speed the cover would never reach full and the fade would never end, so
    // 1 is used.
    speed_ = speed > 0.f ? speed : 1.f;
    alpha_ = 0.f;
    onStartLoading_ = std::move(onStartLoading);
    onFinishFading_ = std::move(onFinishFading);
    return true;
}

void Fader::Update(Engine& engine, float realDeltaTime) {
    constexpr float kEpsilon = 1e-5f;
    switch (phase_) {
    case Phase::Idle: return;
    case Phase::Rising:
        alpha_ = std::min(1.f, alpha_ + speed_ * realDeltaTime);
        if (alpha_ + kEpsilon >= 1.f) {
            alpha_ = 1.f;
            phase_ = Phase::Falling;
            if (auto cb = std::move(onStartLoading_)) cb();
            engine.LoadScene(scene_);
        }
        return;
    case Phase::Falling:
        alpha_ = std::max(0.f, alpha_ - speed_ * realDeltaTime);
        if (alpha_ <= kEpsilon) {
            alpha_ = 0.f;
            // Idle is set and the callback moved out of the member before it runs, so it can
            // itself call FadeTo.
            phase_ = Phase::Idle;
            if (auto cb = std::move(onFinishFading_)) cb();
        }
        return;
    }
}

}  // namespace eng
