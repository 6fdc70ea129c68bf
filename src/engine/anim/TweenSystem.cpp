#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ColorTarget.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace eng {
namespace {
// Summed frame steps rarely land exactly on a duration; the margin lets a
// 0.3 s tween end on the 18th frame of 1/60 s rather than the 19th.
constexpr double END_EPSILON = 1e-6;

// Keeps the depth counter right even if a callback throws (a fault that ends
// the program, but the system must not be left half inside a pass).
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};
}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

int TweenSystem::Components(Kind kind) {
    switch (kind) {
    case Kind::Move:
    case Kind::LocalMove:
    case Kind::Scale: return 2;
    case Kind::Color: return 4;
    case Kind::LocalMoveY:
    case Kind::RotateZ:
    case Kind::Alpha:
    case Kind::Value: return 1;
    }
    return 1;
}

std::uint32_t TweenSystem::Allocate(Kind kind, NodeId target, bool hasTarget) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records_.size());
        if (!spare_.empty()) {
            records_.push_back(std::move(spare_.back()));
            spare_.pop_back();
        } else {
            records_.push_back(std::make_unique<Record>());
        }
        // Releasing never allocates: the free and dead lists can always hold every slot.
        free_.reserve(records_.size());
        dead_.reserve(records_.size());
    }
    Record& r = *records_[index];
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.index = index;
    r.inUse = true;
    r.kind = kind;
    r.target = target;
    r.hasTarget = hasTarget;
    r.bornInPass = pass_;
    r.group = creationGroup_;
    return index;
}

void TweenSystem::Reserve(std::size_t count) {
    records_.reserve(count);
    free_.reserve(count);
    dead_.reserve(count);
    spare_.reserve(count);
    while (records_.size() + spare_.size() < count) spare_.push_back(std::make_unique<Record>());
}

TweenSystem::Record* TweenSystem::Get(std::uint32_t index, std::uint32_t generation) {
    if (index >= records_.size()) return nullptr;
    Record& r = *records_[index];
    return r.inUse && !r.dead && r.generation == generation ? &r : nullptr;
}

Node* TweenSystem::LookUp(const Record& r) const {
    if (!r.hasTarget) return nullptr;
    Node* node = Engine::Current().Find(r.target);
    return node && !node->IsDestroyed() ? node : nullptr;
}

void TweenSystem::MarkDead(Record& r) {
    r.dead = true;
    dead_.push_back(r.index);
}

void TweenSystem::ReleaseDead() {
    if (callbackDepth_ > 0 || dead_.empty()) return;
    // In slot order, as a walk over every slot would free them, so the next
    // tweens take the same slots.
    std::sort(dead_.begin(), dead_.end());
    for (const std::uint32_t i : dead_) {
        Record& r = *records_[i];
        if (!r.inUse || !r.dead) continue;
        r.inUse = false;
        if (++r.generation == 0) r.generation = 1;
        r.onStep = nullptr;
        r.onUpdate = nullptr;
        r.onComplete = nullptr;
        free_.push_back(i);
    }
    dead_.clear();
}

void TweenSystem::Kill(std::uint32_t index, std::uint32_t generation) {
    if (Record* r = Get(index, generation)) MarkDead(*r);
    ReleaseDead();
}

void TweenSystem::KillTarget(NodeId target) {
    for (auto& r : records_)
        if (r->inUse && !r->dead && r->hasTarget && r->target == target) MarkDead(*r);
    ReleaseDead();
}

void TweenSystem::KillAll() {
    for (auto& r : records_)
        if (r->inUse && !r->dead) MarkDead(*r);
    ReleaseDead();
}

void TweenSystem::KillGroup(std::uint32_t group) {
    if (group == 0) return;
    for (auto& r : records_)
        if (r->inUse && !r->dead && r->group == group) MarkDead(*r);
    ReleaseDead();
}

std::uint32_t TweenSystem::SetCreationGroup(std::uint32_t group) {
    const std::uint32_t previous = creationGroup_;
    creationGroup_ = group;
    return previous;
}

bool TweenSystem::IsTweening(NodeId target) const {
    for (const auto& r : records_)
        if (r->inUse && !r->dead && r->hasTarget && r->target == target) return true;
    return false;
}

std::size_t TweenSystem::RunningCount() const {
    std::size_t n = 0;
    for (const auto& r : records_)
        if (r->inUse && !r->dead) ++n;
    return n;
}

void TweenSystem::ReadCurrent(Record& r, Node* node, float out[4]) const {
    switch (r.kind) {
    case Kind::Move: {
        const Vec2 p = node->WorldPosition();
        out[0] = p.x;
        out[1] = p.y;
        break;
    }
    case Kind::LocalMove:
        out[0] = node->localPosition.x;
        out[1] = node->localPosition.y;
        break;
    case Kind::LocalMoveY: out[0] = node->localPosition.y; break;
    case Kind::RotateZ: out[0] = node->localRotation; break;
    case Kind::Scale:
        out[0] = node->localScale.x;
        out[1] = node->localScale.y;
        break;
    case Kind::Color: {
        const Color c = r.colorTarget->GetColor();
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
        out[3] = c.a;
        break;
    }
    case Kind::Alpha: out[0] = r.colorTarget->GetAlpha(); break;
    case Kind::Value: break;  // always created with its start value
    }
}

void TweenSystem::Apply(Record& r, Node* node, const float v[4]) {
    switch (r.kind) {
    case Kind::Move: node->SetWorldPosition({v[0], v[1]}); break;
    case Kind::LocalMove: node->localPosition = {v[0], v[1]}; break;
    case Kind::LocalMoveY: node->localPosition.y = v[0]; break;
    case Kind::RotateZ: node->localRotation = v[0]; break;
    case Kind::Scale: node->localScale = {v[0], v[1]}; break;
    case Kind::Color: r.colorTarget->SetColor({v[0], v[1], v[2], v[3]}); break;
    case Kind::Alpha: r.colorTarget->SetAlpha(v[0]); break;
    case Kind::Value:
        if (r.onStep) r.onStep(v[0]);
        break;
    }
}

void TweenSystem::ApplyFrom(std::uint32_t index, std::uint32_t generation) {
    Record* r = Get(index, generation);
    if (!r || r->kind == Kind::Value) return;
    Node* node = LookUp(*r);
    if (!node) return;
    Apply(*r, node, r->from);
}

void TweenSystem::Step(Record& r, float dt) {
    Node* node = nullptr;
    if (r.hasTarget) {
        node = LookUp(r);
        if (!node) {
            MarkDead(r);
            return;
        }
    }
    if (r.delayLeft > 0.f) {
        r.delayLeft -= dt;
        if (r.delayLeft > 0.f) return;
        dt = -r.delayLeft;  // the part of this frame after the delay
        r.delayLeft = 0.f;
    }
    if (!r.started) {
        r.started = true;
        if (!r.fromSet) ReadCurrent(r, node, r.from);
    }

    r.elapsed += dt;
    const bool pingPong = r.roundTrips != 0;
    const double period = pingPong ? 2.0 * r.duration : r.duration;
    bool finished;
    if (r.duration <= 0.f) {
        finished = true;
    } else if (r.roundTrips < 0) {
        finished = false;
        r.elapsed = std::fmod(r.elapsed, period);  // keeps precision on an endless run
    } else {
        const double total = period * (pingPong ? r.roundTrips : 1);
        finished = r.elapsed + END_EPSILON >= total;
    }

    const int n = Components(r.kind);
    float value[4];
    if (finished) {
        // The exact end value, free of the rounding of the curve.
        for (int i = 0; i < n; ++i) value[i] = pingPong ? r.from[i] : r.to[i];
    } else {
        double within = std::fmod(r.elapsed, period);
        float progress;
        if (within <= r.duration) progress = static_cast<float>(within / r.duration);
        else progress = static_cast<float>((period - within) / r.duration);  // the way back
        const float eased = EaseProgress(r.ease, progress, r.overshoot);
        for (int i = 0; i < n; ++i) value[i] = r.from[i] + (r.to[i] - r.from[i]) * eased;
    }

    const std::uint32_t generation = r.generation;
    auto alive = [&r, generation] { return r.inUse && !r.dead && r.generation == generation; };
    Apply(r, node, value);
    if (!alive()) return;
    if (r.onUpdate) {
        r.onUpdate();
        if (!alive()) return;
    }
    if (!finished) return;
    MarkDead(r);
    // The record stays untouched until the pass is over, so the callback may
    // run out of it even if it kills everything or starts new tweens.
    if (r.onComplete) r.onComplete();
}

void TweenSystem::ApplyNow(std::uint32_t index, std::uint32_t generation) {
    Record* r = Get(index, generation);
    if (!r) return;
    const Clock& clock = CurrentClock();
    // When this frame's pass is still to come, it must not step the tween a
    // second time over the same frame.
    r->bornInPass = clock.frameCount > lastPassFrame_ ? pass_ + 1 : pass_;
    {
        DepthGuard guard(callbackDepth_);
        Step(*r, r->realTime ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    ReleaseDead();
}

void TweenSystem::Update(const Clock& clock) {
    ++pass_;
    lastPassFrame_ = clock.frameCount;
    {
        DepthGuard guard(callbackDepth_);
        // Tweens created by callbacks during the pass may land in any slot;
        // bornInPass keeps them for the next pass, and the index loop over
        // stable records survives the pool growing.
        for (std::size_t i = 0; i < records_.size(); ++i) {
            Record& r = *records_[i];
            if (!r.inUse || r.dead || r.bornInPass >= pass_) continue;
            Step(r, r.realTime ? clock.unscaledDeltaTime : clock.deltaTime);
        }
    }
    ReleaseDead();
}

}  // namespace eng
