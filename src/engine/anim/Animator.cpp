#include "engine/anim/Animator.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/anim/Tween.h"

namespace eng {

// A copy plays nothing yet and gets its own tween group on its first trigger.
Animator::Animator(const Animator& other) : Behaviour<Animator>(other), clips_(other.clips_) {}

void Animator::AddClip(std::string trigger, ClipStart start, float duration, ClipEnd onEnd) {
    for (Clip& c : clips_)
        if (c.trigger == trigger) {
            c = {std::move(trigger), std::move(start), duration, std::move(onEnd)};
            return;
        }
    clips_.push_back({std::move(trigger), std::move(start), duration, std::move(onEnd)});
}

void Animator::SetTrigger(std::string_view trigger) {
    int found = -1;
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].trigger == trigger) found = static_cast<int>(i);
    if (found < 0) return;
    StopClip();
    TweenSystem& tweens = node().engine().tweens();
    if (group_ == 0) group_ = tweens.NewGroup();
    playing_ = found;
    elapsed_ = 0.0;
    startFrame_ = node().engine().clock().frameCount;
    if (!clips_[found].start) return;
    // Restores the previous group even if the clip's start throws.
    struct GroupScope {
        TweenSystem& tweens;
        std::uint32_t previous;
        ~GroupScope() { tweens.SetCreationGroup(previous); }
    } scope{tweens, tweens.SetCreationGroup(group_)};
    clips_[found].start(*this);
}

void Animator::Update() {
    if (playing_ < 0) return;
    const Clock& clock = node().engine().clock();
    if (clock.frameCount <= startFrame_) return;
    elapsed_ += clock.deltaTime;
    // The margin absorbs the rounding of summed frame steps.
    if (elapsed_ + 1e-6 < clips_[playing_].duration) return;
    const int ended = playing_;
    playing_ = -1;
    // The clip's tweens have had its whole duration; they are left to finish
    // on their own. The event may set the next trigger.
    if (clips_[ended].onEnd) clips_[ended].onEnd(*this);
}

void Animator::StopClip() {
    // Also the tweens an earlier, already ended clip left running, so two
    // clips never drive the same thing at once.
    if (group_ != 0) node().engine().tweens().KillGroup(group_);
    playing_ = -1;
}

void Animator::OnDisable() { StopClip(); }

void Animator::OnDestroy() { StopClip(); }

}  // namespace eng
