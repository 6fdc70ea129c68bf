#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"

namespace eng {

class Node;
class Engine;
class CloneMap;

// Behaviour attached to a node. The engine calls the hooks in this order:
// Awake when the component exists and its node is first active in the
// hierarchy; OnEnable whenever it becomes active; Start on its first frame,
// before its first Update (also for components created in the middle of a
// frame); Update every frame and FixedUpdate every physics step while active;
// OnDisable when it stops being active; OnDestroy once, before it is freed.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    // Components are copied only through Clone(), which copies a template.
    Component& operator=(const Component&) = delete;

    [[nodiscard]] Node& node() const { return *node_; }
    [[nodiscard]] NodeId nodeId() const;
    [[nodiscard]] bool IsActiveAndEnabled() const;
    // A tag of the component's own class (Behaviour's Derived), null for
    // others: a lookup of a final class compares it instead of a cast, which
    // costs a string comparison for every component of another class.
    [[nodiscard]] virtual const void* ExactKind() const { return nullptr; }
    // True from the moment its node is taken down; it is freed with the node.
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

    // Read by the update pass of every frame: a disabled component keeps its
    // place in the engine's list of active components and is passed over.
    bool enabled = true;

protected:
    Component(const Component& other) : enabled(other.enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // These two mark the component as one that does nothing there, and the
    // engine stops calling them; an override must not call them.
    virtual void Update() { plainUpdate_ = true; }
    virtual void FixedUpdate() { plainFixedUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Called on the copy after a whole template subtree has been cloned, its
    // Ref links already moved to the copy. For other fix-ups of a copy, such
    // as state that must not be carried over.
    virtual void OnCloned(const CloneMap& /*map*/) {}

private:
    friend class Node;
    friend class Engine;
    [[nodiscard]] virtual std::unique_ptr<Component> CloneComponent() const = 0;

    Node* node_ = nullptr;
    std::uint64_t order_ = 0;  // creation order, the order of the update pass
    bool listed_ = false;      // in the engine's list of components on active nodes
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    bool destroyed_ = false;
    bool plainUpdate_ = false;       // Update is this class's: nothing to do
    bool plainFixedUpdate_ = false;  // the same for FixedUpdate
};

// Base to derive game components from: supplies the copy used by cloning.
template <class Derived>
class Behaviour : public Component {
public:
    [[nodiscard]] static const void* Kind() { return &kind_; }

private:
    [[nodiscard]] std::unique_ptr<Component> CloneComponent() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    [[nodiscard]] const void* ExactKind() const override { return &kind_; }

    static constexpr char kind_ = 0;
};

// The component as a T, or null; for a final class derived from Behaviour<T>
// a comparison of tags, otherwise a dynamic cast.
template <class T> [[nodiscard]] T* ComponentAs(Component* c) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Behaviour<T>, T>)
        return c->ExactKind() == Behaviour<T>::Kind() ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

}  // namespace eng
