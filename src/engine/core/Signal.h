#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace eng {

namespace detail {
class SlotListBase {
public:
    virtual ~SlotListBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// One listener of a signal. Ending it (Disconnect) is optional: a listener
// also ends with the object that owns it. A connection may outlive its
// signal; it then ends nothing. Copies name the same listener.
class Connection {
public:
    Connection() = default;
    void Disconnect() {
        if (auto list = list_.lock()) list->Remove(id_);
        list_.reset();
    }

private:
    template <class... Args> friend class Signal;
    Connection(std::weak_ptr<detail::SlotListBase> list, std::uint64_t id) : list_(std::move(list)), id_(id) {}

    std::weak_ptr<detail::SlotListBase> list_;
    std::uint64_t id_ = 0;
};

// A synchronous, typed list of listeners, called in the order they joined.
// Every listener is bound to the object that owns it and is never called once
// that object has been freed, so no listener outlives its object.
//
// Listeners may join or leave while the signal is emitting: one that joins
// then is first called by the next emission; one that leaves then is not
// called again, not even later in the same emission (its owner may be gone).
template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    // A copy (of a component that holds one) starts without listeners.
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) = delete;

    Connection Connect(const Component& owner, Callback callback) { return Connect(owner.nodeId(), std::move(callback)); }
    Connection Connect(NodeId owner, Callback callback) {
        const std::uint64_t id = ++list_->nextId;
        list_->slots.push_back({id, owner, std::move(callback)});
        return Connection(list_, id);
    }

    void Emit(Args... args) {
        // The list is held for the walk: a listener may destroy the signal's holder.
        std::shared_ptr<SlotList> list = list_;
        ++list->emitting;
        const std::size_t count = list->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!list->slots[i].callback) continue;
            if (!OwnerAlive(list->slots[i].owner)) {
                list->Remove(list->slots[i].id);
                continue;
            }
            // A copy: a listener that joins may move the vector's storage.
            const Callback callback = list->slots[i].callback;
            callback(args...);
        }
        if (--list->emitting == 0) list->Compact();
    }

    // Listeners whose owners are still alive.
    [[nodiscard]] std::size_t ListenerCount() const {
        std::size_t live = 0;
        for (const Slot& slot : list_->slots) live += slot.callback && OwnerAlive(slot.owner) ? 1 : 0;
        return live;
    }

private:
    struct Slot {
        std::uint64_t id;
        NodeId owner;
        Callback callback;
    };
    struct SlotList : detail::SlotListBase {
        std::vector<Slot> slots;
        std::uint64_t nextId = 0;
        int emitting = 0;
        bool hasRemoved = false;
        void Remove(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if (it->id != id) continue;
                if (emitting > 0) {
                    // The walk in Emit goes by index; blank the entry and drop it afterwards.
                    it->callback = nullptr;
                    hasRemoved = true;
                } else {
                    slots.erase(it);
                }
                return;
            }
        }
        void Compact() {
            if (!hasRemoved) return;
            std::erase_if(slots, [](const Slot& s) { return !s.callback; });
            hasRemoved = false;
        }
    };

    static bool OwnerAlive(NodeId owner) {
        return Engine::HasCurrent() && Engine::Current().Find(owner) != nullptr;
    }

    std::shared_ptr<SlotList> list_ = std::make_shared<SlotList>();
};

}  // namespace eng
