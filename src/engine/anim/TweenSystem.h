#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"

namespace eng {

class ColorTarget;
class Node;
class Tween;

// Runs every tween of the engine, once a frame after the routines (Update).
//
// Contracts the game relies on:
// - A tween runs on game time (frozen at time scale 0) unless it ignores the
//   time scale, then on real time.
// - Its start value is read at its first step after the delay, not when it
//   is created. A tween started before the tween pass of a frame (by a
//   component, a routine, input) takes its first step in that pass, over that
//   frame's time; one started during or after the pass (a tween callback, a
//   scene load) takes it in the next frame's pass. ApplyNow takes the first
//   step at once instead. A tween of no length completes at its first step.
// - The target is a weak node id looked up at every step: a tween whose node
//   is gone or marked for destruction ends silently, without callbacks.
//   An inactive node's tweens run on, as the node still exists.
// - Callbacks may start and kill tweens, their own included. Slots freed
//   while callbacks run are recycled only after the pass, so a running
//   callback never sees its storage reused.
// - Tweens live in a reused pool: no heap allocation per frame once the pool
//   has grown to the number of tweens alive at once.
class TweenSystem {
public:
    TweenSystem();
    ~TweenSystem();
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    void Update(const Clock& clock);
    // Every tween of the node (its own and its components') ends silently.
    void KillTarget(NodeId target);
    void KillAll();
    // Makes the records for `count` tweens alive at once ahead of time. Slots
    // are handed out as before (a new one at the end when none is free), only
    // taken from these instead of the heap.
    void Reserve(std::size_t count);

    [[nodiscard]] bool IsTweening(NodeId target) const;
    // Tweens not yet finished or killed, delayed ones included.
    [[nodiscard]] std::size_t RunningCount() const;

    // Groups let an owner (an animator's clip) end the tweens it started
    // without knowing them: tweens created while a group is current join it.
    [[nodiscard]] std::uint32_t NewGroup() { return nextGroup_++; }
    // Makes `group` current for the tweens created from now on (0: none) and
    // returns the group that was current.
    std::uint32_t SetCreationGroup(std::uint32_t group);
    void KillGroup(std::uint32_t group);

private:
    friend class Tween;

    enum class Kind : std::uint8_t { Move, LocalMove, LocalMoveY, RotateZ, Scale, Color, Alpha, Value };

    struct Record {
        std::uint32_t generation = 1;
        std::uint32_t index = 0;  // its slot
        bool inUse = false;
        bool dead = false;     // finished, killed or target gone; freed after the pass
        bool started = false;  // start value taken (the delay is over)
        bool fromSet = false;  // start value given by the caller
        bool realTime = false;
        bool hasTarget = false;
        Kind kind = Kind::Value;
        Ease ease = Ease::Linear;
        NodeId target;
        ColorTarget* colorTarget = nullptr;  // alive while its node is
        float overshoot = DEFAULT_OVERSHOOT;
        float duration = 0.f;
        float delayLeft = 0.f;
        int roundTrips = 0;  // ping-pong round trips; 0: one pass; -1: forever
        double elapsed = 0.0;
        std::uint64_t bornInPass = 0;
        std::uint32_t group = 0;
        float from[4]{};
        float to[4]{};
        std::function<void(float)> onStep;
        std::function<void()> onUpdate;
        std::function<void()> onComplete;
    };

    [[nodiscard]] static int Components(Kind kind);
    // A fresh record in the pool; returns its index.
    std::uint32_t Allocate(Kind kind, NodeId target, bool hasTarget);
    [[nodiscard]] Record* Get(std::uint32_t index, std::uint32_t generation);
    void Kill(std::uint32_t index, std::uint32_t generation);
    void ApplyNow(std::uint32_t index, std::uint32_t generation);
    // Reads the target's current value into `out` (the start of the tween).
    void ReadCurrent(Record& r, Node* node, float out[4]) const;
    void ApplyFrom(std::uint32_t index, std::uint32_t generation);
    void Step(Record& r, float dt);
    void Apply(Record& r, Node* node, const float value[4]);
    [[nodiscard]] Node* LookUp(const Record& r) const;
    void MarkDead(Record& r);
    void ReleaseDead();

    std::vector<std::unique_ptr<Record>> records_;  // stable addresses across growth
    std::vector<std::uint32_t> free_;
    std::vector<std::unique_ptr<Record>> spare_;  // made by Reserve, not yet slots
    std::uint64_t pass_ = 1;
    long long lastPassFrame_ = 0;
    int callbackDepth_ = 0;  // > 0 while user callbacks may be on the stack
    // Slots marked dead since the last release, each once.
    std::vector<std::uint32_t> dead_;
    std::uint32_t nextGroup_ = 1;
    std::uint32_t creationGroup_ = 0;
};

}  // namespace eng
