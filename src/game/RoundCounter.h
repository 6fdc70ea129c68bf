#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class AudioClip;
class Label;
}  // namespace eng

// The count-down before play: countFrom, ..., 1, each number flying from
// `enterPoint` to `targetPoint` while it fades in and grows from `fadeScale`,
// holding for `centerDelay` and flying on to `exitPoint` while it fades out
// and shrinks; then the callback. Its object is hidden except while it
// counts. Its tweens run on game time, so a pause holds them.
class RoundCounter : public eng::Behaviour<RoundCounter> {
public:
    // Played on the counter's own audio source at each number; none: silent.
    const eng::AudioClip* counterSound = nullptr;
    int countFrom = 3;
    float halfDuration = 5.f;  // seconds of the entry and of the exit of each number
    float centerDelay = 1.f;   // seconds each number holds
    // Positions relative to the counter's parent.
    eng::Vec2 enterPoint;
    eng::Vec2 targetPoint;
    eng::Vec2 exitPoint;
    // Scale at entry and exit (zero: each number grows from nothing).
    eng::Vec2 fadeScale;
    // The label of the counter's own object, taken when a count starts.
    eng::Label* counterText = nullptr;

    // Calls onComplete right after the last number has left, then hides the
    // counter. Ignored while a count is running.
    void StartCount(std::function<void()> onComplete);
    // Cancels every running tween of the whole app, not only the counter's,
    // and hides the counter.
    void Reset();

protected:
    void Awake() override;

private:
    void ShowNumber();
    void NumberLeft();

    int currentCount = 0;
    std::function<void()> onComplete_;
};
