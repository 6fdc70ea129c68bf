#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/anim/Ease.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/anim/TweenSystem.h"

namespace eng {

class ColorTarget;
class Node;

// The node a tween belongs to: a node, or a component standing for its node.
struct TweenTarget {
    Node* node = nullptr;
    TweenTarget(std::nullptr_t) {}
    TweenTarget(Node* n) : node(n) {}
    TweenTarget(Node& n) : node(&n) {}
    TweenTarget(const Component* c) : node(c ? &c->node() : nullptr) {}
    TweenTarget(const Component& c) : node(&c.node()) {}
};

// A running tween, built in one line:
//
//   Tween::LocalMoveY(button, origin.y, 0.3f).SetEase(Ease::OutCirc).SetDelay(0.2f).SetIgnoreTimeScale(true);
//
// The creators start the tween at once (see TweenSystem for when it steps);
// the chained setters adjust it before its first step. The object is a small
// weak handle: it may outlive its tween, and then every call does nothing. A
// null node or colour target gives such an empty handle, as a target that is
// already gone would. Unless told otherwise a tween eases linearly and runs
// on game time. A handle belongs to the engine that was running when it was
// made.
class Tween {
public:
    Tween() = default;

    // Node transforms. Move drives the world position; the others the local
    // position, the local y alone, the local rotation about z in degrees
    // (straight from the start angle to the given one, no wrap-around) and
    // the local scale.
    static Tween Move(TweenTarget node, Vec2 worldTarget, float duration);
    static Tween LocalMove(TweenTarget node, Vec2 localTarget, float duration);
    static Tween LocalMoveY(TweenTarget node, float localY, float duration);
    static Tween RotateZ(TweenTarget node, float degrees, float duration);
    static Tween Scale(TweenTarget node, Vec2 scale, float duration);

    // Colour and opacity of a component that implements ColorTarget (the tween
    // belongs to the component's node); the node forms use the node's first
    // ColorTarget. Alpha leaves r, g, b as they are at each step.
    static Tween Color(ColorTarget* target, eng::Color color, float duration);
    static Tween Color(Node* node, eng::Color color, float duration);
    static Tween Alpha(ColorTarget* target, float alpha, float duration);
    static Tween Alpha(Node* node, float alpha, float duration);

    // A plain value handed to onStep at every step. Without an owner it runs
    // until it ends or is killed by handle or by KillAll; with one it also
    // ends with the owner.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onStep);
    static Tween Value(TweenTarget owner, float from, float to, float duration, std::function<void(float)> onStep);

    Tween& SetEase(Ease ease);
    // The overshoot shapes the Back curves (default 1.70158).
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetDelay(float seconds);
    // Runs to the target and back `roundTrips` times (-1: forever), easing
    // both ways, and completes at the start value. A pulse is
    // Scale(node, {1.1f, 1.1f}, 0.1f).SetLoopsPingPong(1).
    Tween& SetLoopsPingPong(int roundTrips);
    // True: runs on real time, so it moves on while the game is paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Makes a Value tween belong to a node: it is killed with it.
    Tween& SetTarget(TweenTarget owner);
    // Runs after the final value has been applied; may start or kill tweens.
    Tween& OnComplete(std::function<void()> onComplete);
    // Runs after every step's value has been applied.
    Tween& OnUpdate(std::function<void()> onUpdate);
    // Starts from this value instead of the target's current one, and puts
    // the target there at once (also while a delay runs).
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(eng::Color value);
    // Takes the first step inside this call, over the current frame's time
    // (between frames: the last frame's), instead of in the next tween pass;
    // that frame's pass then leaves the tween alone. Call it last in the
    // chain. Used where a tween must show at once, as the cross-fade of an
    // overlay that has just been shown.
    Tween& ApplyNow();

    // Not yet finished or killed.
    [[nodiscard]] bool IsActive() const;

    static void Kill(Tween tween);
    // Every tween of the target, its components' included, ends silently.
    static void Kill(TweenTarget target);
    static void Kill(NodeId target);
    static void KillAll();
    [[nodiscard]] static bool IsTweening(TweenTarget target);
    [[nodiscard]] static bool IsTweening(NodeId target);

private:
    Tween(TweenSystem* system, std::uint32_t index);
    [[nodiscard]] TweenSystem::Record* Get() const;
    static Tween Start(TweenSystem& system, TweenSystem::Kind kind, Node* node, int components, const float* to,
                       float duration);
    Tween& SetFrom(const float* value, int components);

    TweenSystem* system_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace eng
