/*
 * Plays the count-down as a chain of tweens: ShowNumber sends one number in and out, and
 * NumberLeft starts the next or ends the count. The node's active flag doubles as the sign that a
 * count is running.
 */
#include "game/RoundCounter.h"

#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"
#include "engine/render/Label.h"
#include "fx/SpriteUtils.h"

using Pelwick::SpriteUtils;

void RoundCounter::Awake() { node().SetActive(false); }

void RoundCounter::StartCount(std::function<void()> onComplete) {
    if (node().ActiveSelf()) return;
    counterText = node().GetComponent<eng::Label>();
    node().SetActive(true);
    currentCount = countFrom;
    onComplete_ = std::move(onComplete);
    ShowNumber();
}

void RoundCounter::Reset() {
    eng::Tween::KillAll();
    // The pending callback is dropped without being called.
    onComplete_ = nullptr;
    node().SetActive(false);
}

void RoundCounter::ShowNumber() {
    if (counterText) counterText->text = std::to_string(currentCount);
    node().localPosition = enterPoint;
    node().localScale = fadeScale;
    SpriteUtils::SetObjectAlpha(counterText, 0.f);
    eng::Tween::Alpha(counterText, 1.f, halfDuration);
    eng::Tween::Scale(this, {1.f, 1.f}, halfDuration);
    if (counterSound)
        if (auto* source = node().GetComponent<eng::AudioSource>()) source->PlayOneShot(*counterSound);
    // The exit starts only once the entry has arrived. With the default times a number takes 5 + 1
    // + 5 = 11 s, so counting from 3 takes 33 s.
    eng::Tween::LocalMove(this, targetPoint, halfDuration).OnComplete([this] {
        eng::Tween::Alpha(counterText, 0.f, halfDuration).SetDelay(centerDelay);
        eng::Tween::Scale(this, fadeScale, halfDuration).SetDelay(centerDelay);
        eng::Tween::LocalMove(this, exitPoint, halfDuration).SetDelay(centerDelay).OnComplete([this] { NumberLeft(); });
    });
}

void RoundCounter::NumberLeft() {
    if (--currentCount > 0) {
        ShowNumber();
        return;
    }
    // Moved out first, so onComplete_ is already empty while the callback runs. The node is still
    // active then, so a StartCount from inside the callback is ignored.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done) done();
    node().SetActive(false);
}
