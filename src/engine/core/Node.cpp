/*
 * Carries out changes to the scene tree and tells components about them. Transforms are stored
 * locally and turned into world values by walking the parents, while activity is cached per node.
 * SetActive and SetParent share one order: read the old activity, change the state, forget the
 * cached answers of the subtree, ask again, and run the hooks through PropagateActivation if the
 * answer differs. Destroy marks the subtree, queues its top id and runs the disable hooks, but
 * frees nothing itself.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {
namespace {
// Turns counter-clockwise with y upwards: (1, 0) by 90 degrees becomes (0, 1), up to rounding.
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.f) return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The ids of a subtree, depth first: the first few on the stack, all of them
// on the heap once there are more.
using InlineIds = std::array<NodeId, 16>;
void CollectIds(const Node& node, InlineIds& few, std::vector<NodeId>& many, std::size_t& count) {
    if (count < few.size()) {
        few[count] = node.Id();
    } else {
        // The 17th node moves the collection to the heap: the 16 ids so far are copied once, then
        // the rest are appended.
        if (count == few.size()) many.assign(few.begin(), few.end());
        many.push_back(node.Id());
    }
    ++count;
    for (std::size_t i = 0; i < node.ChildCount(); ++i) CollectIds(*node.Child(i), few, many, count);
}
}  // namespace

NodeId Component::nodeId() const { return node_->Id(); }

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed_ && node_ && node_->ActiveInHierarchy();
}

Node::Node(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {
    id_ = engine.Register(this);
}

Node::~Node() {
    // Children and components are destroyed before the node unregisters, so its id is withdrawn
    // last.
    children_.clear();
    components_.clear();
    engine_->Unregister(*this);
}

void Node::SetParent(Node* newParent, bool keepWorld) {
    // An unchanged parent is a no-op, except for a template root given nullptr, which goes on to
    // become a scene root.
    if (newParent == parent_ && (newParent || !isTemplate_)) return;
    // Moving a node under itself or its own descendant would make a cycle, so the request is
    // ignored.
    if (newParent && (newParent == this || newParent->IsDescendantOf(this))) return;
    // Read before any link changes, because all four answers depend on the old parent.
    const bool wasActive = ActiveInHierarchy();
    const Vec2 worldPos = WorldPosition();
    const float worldRot = WorldRotation();
    const Vec2 worldScale = WorldScale();

    std::unique_ptr<Node> self;
    auto take = [&](std::vector<std::unique_ptr<Node>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return false;
        self = std::move(*it);
        list.erase(it);
        return true;
    };
    // A node without a parent is owned by one of the engine's two root lists.
    if (parent_) take(parent_->children_);
    else if (!take(engine_->roots_)) take(engine_->templates_);
    if (!self) return;

    parent_ = newParent;
    isTemplate_ = false;
    // Must come before the activity is asked again below, or the answer from the old place would
    // be returned.
    ForgetActivity();
    if (newParent) newParent->children_.push_back(std::move(self));
    else engine_->roots_.push_back(std::move(self));

    if (keepWorld) {
        SetWorldPosition(worldPos);
        SetWorldRotation(worldRot);
        const Vec2 ps = newParent ? newParent->WorldScale() : Vec2{1.f, 1.f};
        // Divides the parent's scale out per axis: world scale 2 under a parent of scale 4 needs
        // local 0.5. A parent axis of 0 gives 0 instead of a division by zero.
        localScale = {ps.x != 0.f ? worldScale.x / ps.x : 0.f, ps.y != 0.f ? worldScale.y / ps.y : 0.f};
    }
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

Node* Node::FindChild(std::string_view name) const {
    // Direct children are all tried before any deeper node, so a direct child wins over a
    // grandchild of the same name.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    for (const auto& c : children_)
        if (Node* found = c->FindChild(name)) return found;
    return nullptr;
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p == other) return true;
    return false;
}

Node* Node::CreateChild(std::string name) { return engine_->CreateNode(std::move(name), this); }

Vec2 Node::TransformPoint(Vec2 local) const {
    // Scale, then rotation, then position, level by level up to the root. With scale 2, rotation
    // 90 and position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
    Vec2 p = Rotate(Vec2::Scale(local, localScale), localRotation) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vec2 Node::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: (5, 2) from that example returns
    // to (1, 0). An axis scaled to 0 cannot be undone and yields 0.
    Vec2 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0.f ? p.x / localScale.x : 0.f, localScale.y != 0.f ? p.y / localScale.y : 0.f};
}

Vec2 Node::WorldPosition() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Node::SetWorldPosition(Vec2 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Node::WorldRotation() const { return parent_ ? parent_->WorldRotation() + localRotation : localRotation; }

void Node::SetWorldRotation(float degrees) {
    localRotation = parent_ ? degrees - parent_->WorldRotation() : degrees;
}

Vec2 Node::WorldScale() const {
    return parent_ ? Vec2::Scale(parent_->WorldScale(), localScale) : localScale;
}

void Node::ForgetActivity() {
    // Every node below, known or not: an inactive node knows its answer
    // without asking its parent, so an unknown parent does not imply unknown
    // children.
    activeKnown_ = false;
    for (const auto& child : children_) child->ForgetActivity();
}

bool Node::ActiveInHierarchy() const {
    // Asked for every component every frame: the walk up the tree is done
    // once per change above the node, not per question.
    if (activeKnown_) return activeCached_;
    bool active = activeSelf_ && !destroyPending_;
    // The chain ends at a root, which counts as active unless it is a template's.
    if (active) active = parent_ ? parent_->ActiveInHierarchy() : !isTemplate_;
    activeKnown_ = true;
    activeCached_ = active;
    return active;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    ForgetActivity();
    const bool now = ActiveInHierarchy();
    if (was != now) PropagateActivation(now);
}

void Node::PropagateActivation(bool becameActive) {
    // Hooks may change the tree; walk a copy of this subtree's nodes by id.
    // A small subtree's copy stays on the stack, so that switching a block
    // or a trail square on or off allocates nothing.
    InlineIds few;
    std::vector<NodeId> many;
    std::size_t count = 0;
    CollectIds(*this, few, many, count);
    const NodeId* ids = count <= few.size() ? few.data() : many.data();
    for (std::size_t k = 0; k < count; ++k) {
        // Looked up again by id, since an earlier hook may have removed the node.
        Node* n = engine_->Find(ids[k]);
        if (!n) continue;
        const bool active = n->ActiveInHierarchy();
        // Passes over nodes the change did not reach, such as a child switched off itself under a
        // parent turning on, and those already told of this state.
        if (active != becameActive || n->wasActive_ == active) continue;
        // Recorded before the hooks run, so a nested call from one of them does not announce the
        // same state twice.
        n->wasActive_ = active;
        for (const auto& c : n->components_) {
            if (active) engine_->List(*c);
            else engine_->Unlist(*c);
        }
        if (!active) n->StopAllRoutines();
        // Goes by index and reads the size each time, because a hook that adds a component may
        // reallocate the vector.
        for (std::size_t i = 0; i < n->components_.size(); ++i) {
            Component* c = n->components_[i].get();
            if (c->destroyed_) continue;
            if (active) {
                if (engine_->building_ > 0) continue;  // hooks run when the build ends
                if (!c->awoken_) engine_->RunAwake(*c);
                else if (c->enabled && !c->enabledCalled_) {
                    c->enabledCalled_ = true;
                    c->OnEnable();
                }
            } else if (c->enabledCalled_) {
                // The flag pairs the hooks: OnDisable runs only after an enable was recorded, and
                // clearing it first keeps a nested pass from repeating the call.
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
}

void Node::MarkDestroyPending() {
    destroyPending_ = true;
    // The whole subtree is marked, so clearing each node's own cache here does the work of
    // ForgetActivity.
    activeKnown_ = false;
    for (auto& c : children_) c->MarkDestroyPending();
}

void Node::CollectSubtree(std::vector<Node*>& out) {
    out.push_back(this);
    for (auto& c : children_) c->CollectSubtree(out);
}

// The back link is set before the engine hears of the component, and the reference is taken before
// the pointer is moved away; the object itself stays where it is.
void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    engine_->OnComponentAttached(ref);
}

void Node::Destroy() {
    // Also covers a descendant of a destroyed node, which was marked along with it and needs no
    // queue entry of its own.
    if (destroyPending_) return;
    MarkDestroyPending();
    engine_->pendingDestroy_.push_back(id_);
    // Marked nodes are inactive: disable hooks run and routines stop now.
    PropagateActivation(false);
}

RoutineHandle Node::StartRoutine(Routine routine) { return engine_->StartRoutine(*this, std::move(routine)); }
void Node::StopRoutine(RoutineHandle handle) { engine_->StopRoutine(handle); }
void Node::StopAllRoutines() { engine_->StopAllRoutines(id_); }

// An id outside the cloned subtree comes back unchanged, so links to outside nodes keep their
// target.
NodeId CloneMap::Remap(NodeId original) const {
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second->Id();
}

}  // namespace eng
