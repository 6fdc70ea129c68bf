#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace eng {

namespace detail {
// While a template subtree is cloned, every reference copied into the clone
// registers here, so that once the whole copy exists the engine can point the
// ones that named a part of the template at the matching part of the copy.
// References are copied straight into their final place (the new component,
// a vector's new buffer), so the registered addresses stay valid until then.
struct RefCloneLog {
    std::vector<NodeId*> ids;
    static RefCloneLog*& Active() {
        thread_local RefCloneLog* active = nullptr;
        return active;
    }
};
}  // namespace detail

// A lasting link to another object: the object's id and generation, looked up
// at every use. T is Node or a component type; a component is found as the
// node's first component of that type. A link to an object that has been
// freed reads as empty; it never dangles. When a template is cloned, links
// that point into the template are moved to the copy without any code of the
// component that holds them.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: reads like a pointer
    Ref(T* target) : id_(IdOf(target)) {}  // NOLINT: reads like a pointer
    Ref(const Ref& other) : id_(other.id_) { Track(); }
    // Tracked as well: a copy constructor may assign its links in its body.
    Ref& operator=(const Ref& other) {
        id_ = other.id_;
        found_ = {};
        Track();
        return *this;
    }
    ~Ref() { Untrack(); }

    [[nodiscard]] T* Get() const {
        if (!id_ || !Engine::HasCurrent()) return nullptr;
        const Engine& engine = Engine::Current();
        Node* node = engine.Find(id_);
        if (!node) return nullptr;
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            // A node's first component of a type stays its first for the
            // node's whole life: components go only with their node, and new
            // ones join at the end. The answer is kept for this id in this
            // engine (a clone's remapping changes the id, so it asks again).
            if (found_.component && found_.id == id_ && found_.engine == engine.Serial() &&
                !found_.component->IsDestroyed())
                return found_.component;
            T* component = node->GetComponent<T>();
            found_ = {component, id_, engine.Serial()};
            return component;
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    [[nodiscard]] explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] NodeId Id() const { return id_; }
    void Reset() { id_ = NodeId{}; }
    [[nodiscard]] bool operator==(const Ref& other) const { return id_ == other.id_; }
    [[nodiscard]] bool operator==(const T* other) const { return Get() == other; }

private:
    static NodeId IdOf(const T* target) {
        if (!target) return NodeId{};
        if constexpr (std::is_same_v<T, Node>) return target->Id();
        else return target->node().Id();
    }
    void Track() {
        auto* log = detail::RefCloneLog::Active();
        if (log && std::find(log->ids.begin(), log->ids.end(), &id_) == log->ids.end()) log->ids.push_back(&id_);
    }
    void Untrack() {
        if (auto* log = detail::RefCloneLog::Active()) std::erase(log->ids, &id_);
    }

    NodeId id_;
    // The component last found for the link; not copied with it.
    struct Found {
        T* component = nullptr;
        NodeId id;
        std::uint64_t engine = 0;
    };
    mutable Found found_;
};

}  // namespace eng
