#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace eng {

class Engine;

// One object of a scene: a name, a place in the tree, a local transform
// (position, rotation about z in degrees, scale), an active flag and its
// components. A node owns its children and its components.
class Node {
public:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    [[nodiscard]] NodeId Id() const { return id_; }
    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // --- tree ---
    [[nodiscard]] Node* Parent() const { return parent_; }
    // Moves this node under newParent (nullptr: a scene root). With keepWorld
    // the world transform stays; otherwise the local one does.
    void SetParent(Node* newParent, bool keepWorld = false);
    [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
    // Room for `count` children, so that adding children up to that many allocates nothing.
    void ReserveChildren(std::size_t count) { children_.reserve(count); }
    [[nodiscard]] Node* Child(std::size_t i) const { return children_[i].get(); }
    // Depth-first search of the subtree below this node (not this node).
    [[nodiscard]] Node* FindChild(std::string_view name) const;
    [[nodiscard]] bool IsDescendantOf(const Node* other) const;
    // Creates an empty child node, active.
    Node* CreateChild(std::string name);

    // --- transform ---
    Vec2 localPosition;
    float localRotation = 0.f;  // degrees about z
    Vec2 localScale{1.f, 1.f};

    [[nodiscard]] Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    [[nodiscard]] float WorldRotation() const;
    void SetWorldRotation(float degrees);
    [[nodiscard]] Vec2 WorldScale() const;
    [[nodiscard]] Vec2 TransformPoint(Vec2 local) const;
    [[nodiscard]] Vec2 InverseTransformPoint(Vec2 world) const;

    // --- activity ---
    [[nodiscard]] bool ActiveSelf() const { return activeSelf_; }
    // True only when this node and every ancestor is active, and the node is
    // part of a scene (not a template).
    [[nodiscard]] bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T> [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // This node first, then its subtree depth-first; inactive nodes included.
    template <class T> [[nodiscard]] T* GetComponentInChildren() const {
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren<T>(out);
    }
    [[nodiscard]] std::size_t ComponentCount() const { return components_.size(); }
    [[nodiscard]] Component* ComponentAt(std::size_t i) const { return components_[i].get(); }

    // --- lifetime ---
    // Marks this node and its subtree; they are freed after the update pass of
    // this frame, after their OnDestroy hooks, with their tweens and routines.
    void Destroy();
    [[nodiscard]] bool IsDestroyed() const { return destroyPending_; }

    // --- timed routines ---
    // Runs the routine's body at once up to its first wait, then on the
    // engine's routine pass. The routine belongs to this node: deactivating or
    // destroying the node stops it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class Engine;
    Node(Engine& engine, std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    void PropagateActivation(bool becameActive);
    void CollectSubtree(std::vector<Node*>& out);
    void MarkDestroyPending();

    Engine* engine_;
    NodeId id_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool isTemplate_ = false;       // a template root: never active in a scene
    bool keptAcrossLoads_ = false;  // a root that survives scene loads
    bool destroyPending_ = false;
    bool wasActive_ = false;        // last activation state the hooks were told
    // ActiveInHierarchy as last worked out, valid while `activeKnown_`. A
    // node's answer depends only on itself and its ancestors, so a change of
    // a node's activity, parent or destruction forgets the answers of that
    // node's subtree and of no other node.
    mutable bool activeKnown_ = false;
    mutable bool activeCached_ = false;

    void ForgetActivity();
};

// Maps the nodes of a template subtree to their copies; the engine moves the
// Ref links of cloned components over to the copy with it.
class CloneMap {
public:
    void Add(const Node* original, Node* copy) { map_[original->Id()] = copy; }
    // The id of the copy of `original` when it lies in the cloned subtree, else original.
    [[nodiscard]] NodeId Remap(NodeId original) const;

private:
    std::unordered_map<NodeId, Node*> map_;
};

}  // namespace eng
