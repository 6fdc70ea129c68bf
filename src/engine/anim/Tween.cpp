/*
 * Turns one-line tween calls into writes on the pooled records of TweenSystem. The creators go
 * through Start, which allocates a record and returns a handle made of the system, a slot index
 * and a generation. The chained setters look the record up again through Get and skip their work
 * once it is dead. Calls that have a node use that node's engine, while ownerless values and calls
 * by id use the current one.
 */
#include "engine/anim/Tween.h"

#include <stdexcept>
#include <utility>

#include "engine/render/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace eng {
namespace {
TweenSystem& Running() { return Engine::Current().tweens(); }

// Casts across from the colour interface to Component to reach the node. Null passes through,
// which the creators turn into an empty handle.
Node* NodeOfColorTarget(ColorTarget* target) {
    if (!target) return nullptr;
    auto* component = dynamic_cast<Component*>(target);
    // A colour target's lifetime is known only through its node.
    if (!component) throw std::invalid_argument("a colour tween needs a target that is a component");
    return &component->node();
}
}  // namespace

// Copies the slot's present generation. Releasing the slot raises that number, so an old handle
// cannot reach a later tween in the same slot.
Tween::Tween(TweenSystem* system, std::uint32_t index)
    : system_(system), index_(index), generation_(system->records_[index]->generation) {}

TweenSystem::Record* Tween::Get() const { return system_ ? system_->Get(index_, generation_) : nullptr; }

// Copies the end values, so callers may pass the address of a local or parameter. The count must
// equal Components(kind), as Step blends that many values. Only the node's id is kept, not its
// pointer.
Tween Tween::Start(TweenSystem& system, TweenSystem::Kind kind, Node* node, int components, const float* to,
                   float duration) {
    const std::uint32_t index = system.Allocate(kind, node ? node->Id() : NodeId{}, node != nullptr);
    TweenSystem::Record& r = *system.records_[index];
    for (int i = 0; i < components; ++i) r.to[i] = to[i];
    r.duration = duration;
    return Tween(&system, index);
}

Tween Tween::Move(TweenTarget node, Vec2 worldTarget, float duration) {
    if (!node.node) return {};
    const float to[2] = {worldTarget.x, worldTarget.y};
    return Start(node.node->engine().tweens(), TweenSystem::Kind::Move, node.node, 2, to, duration);
}

Tween Tween::LocalMove(TweenTarget node, Vec2 localTarget, float duration) {
    if (!node.node) return {};
    const float to[2] = {localTarget.x, localTarget.y};
    return Start(node.node->engine().tweens(), TweenSystem::Kind::LocalMove, node.node, 2, to, duration);
}

Tween Tween::LocalMoveY(TweenTarget node, float localY, float duration) {
    if (!node.node) return {};
    return Start(node.node->engine().tweens(), TweenSystem::Kind::LocalMoveY, node.node, 1, &localY, duration);
}

Tween Tween::RotateZ(TweenTarget node, float degrees, float duration) {
    if (!node.node) return {};
    return Start(node.node->engine().tweens(), TweenSystem::Kind::RotateZ, node.node, 1, &degrees, duration);
}

Tween Tween::Scale(TweenTarget node, Vec2 scale, float duration) {
    if (!node.node) return {};
    const float to[2] = {scale.x, scale.y};
    return Start(node.node->engine().tweens(), TweenSystem::Kind::Scale, node.node, 2, to, duration);
}

Tween Tween::Color(ColorTarget* target, eng::Color color, float duration) {
    Node* node = NodeOfColorTarget(target);
    if (!node) return {};
    const float to[4] = {color.r, color.g, color.b, color.a};
    Tween t = Start(node->engine().tweens(), TweenSystem::Kind::Color, node, 4, to, duration);
    // The record was allocated just above, so Get finds it. The pointer must be set before the
    // first step, because ReadCurrent and Apply use it unchecked.
    t.Get()->colorTarget = target;
    return t;
}

Tween Tween::Color(Node* node, eng::Color color, float duration) {
    return node ? Color(node->GetComponent<ColorTarget>(), color, duration) : Tween{};
}

Tween Tween::Alpha(ColorTarget* target, float alpha, float duration) {
    Node* node = NodeOfColorTarget(target);
    if (!node) return {};
    Tween t = Start(node->engine().tweens(), TweenSystem::Kind::Alpha, node, 1, &alpha, duration);
    t.Get()->colorTarget = target;
    return t;
}

Tween Tween::Alpha(Node* node, float alpha, float duration) {
    return node ? Alpha(node->GetComponent<ColorTarget>(), alpha, duration) : Tween{};
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onStep) {
    Tween t = Start(Running(), TweenSystem::Kind::Value, nullptr, 1, &to, duration);
    TweenSystem::Record& r = *t.Get();
    r.from[0] = from;
    // ReadCurrent has nothing to read for a Value tween, so the start must be marked as given.
    r.fromSet = true;
    r.onStep = std::move(onStep);
    return t;
}

Tween Tween::Value(TweenTarget owner, float from, float to, float duration, std::function<void(float)> onStep) {
    // An owner that is already gone behaves as one that goes later.
    if (!owner.node) return {};
    return Value(from, to, duration, std::move(onStep)).SetTarget(owner);
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Get()) r->ease = ease;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (auto* r = Get()) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Step carries the rest of the frame over: with a delay of 0.2 and a frame of 0.25, the
    // tween's first step covers 0.05 s.
    if (auto* r = Get()) r->delayLeft = seconds;
    return *this;
}

Tween& Tween::SetLoopsPingPong(int roundTrips) {
    // Any negative count means endless, and 0 is a plain one-way run. With a duration of 0.3 and 2
    // round trips, the tween ends after 1.2 s.
    if (auto* r = Get()) r->roundTrips = roundTrips < 0 ? -1 : roundTrips;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto* r = Get()) r->realTime = ignore;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget owner) {
    if (auto* r = Get()) {
        // A colour record also holds a pointer whose lifetime is tied to its node, so changing the
        // id alone would separate the two.
        if (r->kind != TweenSystem::Kind::Value)
            throw std::logic_error("only a value tween can be given another target");
        r->target = owner.node ? owner.node->Id() : NodeId{};
        // A null owner makes the tween ownerless: Step then skips the node lookup instead of
        // ending the tween.
        r->hasTarget = owner.node != nullptr;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> onComplete) {
    if (auto* r = Get()) r->onComplete = std::move(onComplete);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> onUpdate) {
    if (auto* r = Get()) r->onUpdate = std::move(onUpdate);
    return *this;
}

Tween& Tween::SetFrom(const float* value, int components) {
    auto* r = Get();
    if (!r) return *this;
    // Only the number of components is compared, so a Vec2 suits Move, LocalMove and Scale alike.
    if (TweenSystem::Components(r->kind) != components)
        throw std::logic_error("From: the value does not match what the tween drives");
    for (int i = 0; i < components; ++i) r->from[i] = value[i];
    r->fromSet = true;
    // Needs the start values stored above. For a Value tween it returns early, so onStep is not
    // called here.
    system_->ApplyFrom(index_, generation_);
    return *this;
}

Tween& Tween::From(float value) { return SetFrom(&value, 1); }

Tween& Tween::From(Vec2 value) {
    const float v[2] = {value.x, value.y};
    return SetFrom(v, 2);
}

Tween& Tween::From(eng::Color value) {
    const float v[4] = {value.r, value.g, value.b, value.a};
    return SetFrom(v, 4);
}

// The step can finish the tween, for example at duration 0, and setters chained after that do
// nothing.
Tween& Tween::ApplyNow() {
    if (system_) system_->ApplyNow(index_, generation_);
    return *this;
}

// Turns false as soon as the tween is marked dead, so it is already false inside the tween's own
// onComplete.
bool Tween::IsActive() const { return Get() != nullptr; }

void Tween::Kill(Tween tween) {
    if (tween.system_) tween.system_->Kill(tween.index_, tween.generation_);
}

void Tween::Kill(TweenTarget target) {
    if (target.node) target.node->engine().tweens().KillTarget(target.node->Id());
}

// An id does not lead to an engine as a node does, so without a current engine the call does
// nothing.
void Tween::Kill(NodeId target) {
    if (Engine::HasCurrent()) Running().KillTarget(target);
}

void Tween::KillAll() {
    if (Engine::HasCurrent()) Running().KillAll();
}

bool Tween::IsTweening(TweenTarget target) {
    return target.node && target.node->engine().tweens().IsTweening(target.node->Id());
}

bool Tween::IsTweening(NodeId target) { return Engine::HasCurrent() && Running().IsTweening(target); }

}  // namespace eng
