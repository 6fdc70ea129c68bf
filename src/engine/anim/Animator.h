#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

// A small stand-in for an animation controller: named triggers that play
// clips. A clip's start function starts tweens on the animator's node or its
// children; its optional end event runs once the clip's duration has passed
// in game time. The scene registers the clips; they are copied with the node
// when it is cloned, so they must reach everything through the Animator they
// are given, never through captured nodes.
//
// A clip's time runs while the animator is active and enabled and counts from
// the frame after the trigger. A new trigger replaces the clip that plays:
// every tween the animator's clips started ends, and the end event of the
// clip that played is dropped. Disabling the animator (or deactivating its
// node) does the same. A trigger set while the node is inactive still runs
// the clip's start, so the look it sets is in place when the node comes back.
// An unknown trigger does nothing.
class Animator : public Behaviour<Animator> {
public:
    using ClipStart = std::function<void(Animator&)>;
    using ClipEnd = std::function<void(Animator&)>;

    Animator() = default;
    Animator(const Animator& other);

    // Registers (or replaces) the clip of a trigger. Clips are registered
    // while the scene is built, not from inside a clip or an end event.
    void AddClip(std::string trigger, ClipStart start, float duration = 0.f, ClipEnd onEnd = {});
    void SetTrigger(std::string_view trigger);
    [[nodiscard]] bool IsPlaying() const { return playing_ >= 0; }
    // The duration of the clip that plays now; 0 when none plays.
    [[nodiscard]] float CurrentClipLength() const {
        return playing_ >= 0 ? clips_[static_cast<std::size_t>(playing_)].duration : 0.f;
    }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Clip {
        std::string trigger;
        ClipStart start;
        float duration = 0.f;
        ClipEnd onEnd;
    };
    void StopClip();

    std::vector<Clip> clips_;
    int playing_ = -1;
    double elapsed_ = 0.0;
    long long startFrame_ = 0;
    std::uint32_t group_ = 0;  // the tweens of this animator's clips
};

}  // namespace eng
