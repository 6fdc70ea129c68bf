#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Signal.h"

// The name of an event and the payload its listeners take: EventName<int>
// names an event whose listeners receive an int, EventName<> one without.
template <class... Args>
struct EventName {
    std::string_view name;
};

// The named-event bus: listeners register for an event by name, and
// triggering the name calls each of them synchronously, in registration order.
// Listening hands back a connection; a listener ends with the object that
// owns it, so none outlives its object, and StopListening ends it earlier.
//
// One bus lives in the app's context (Instance). StartListening and
// TriggerEvent need it and throw std::logic_error without it; StopListening
// tolerates a bus that is already gone. A name carries one payload type for
// the whole run: using it with another is a fault of the code, reported as
// std::logic_error.
class EventManager {
public:
    EventManager() = default;
    EventManager(const EventManager&) = delete;
    EventManager& operator=(const EventManager&) = delete;

    // The bus of the app's context; nullptr when there is none.
    [[nodiscard]] static EventManager* Instance();

    // The listener lives until its owner (a component's object, or the object
    // of that id) is freed, or until StopListening.
    template <class... Args, class Listener>
    static eng::Connection StartListening(EventName<Args...> event, eng::NodeId owner, Listener&& listener) {
        return RequireInstance().SignalOf(event, true)->Connect(owner, std::forward<Listener>(listener));
    }
    template <class... Args, class Listener>
    static eng::Connection StartListening(EventName<Args...> event, const eng::Component& owner, Listener&& listener) {
        return StartListening(event, owner.nodeId(), std::forward<Listener>(listener));
    }
    static void StopListening(eng::Connection& connection) { connection.Disconnect(); }
    // Does nothing, and records nothing, for a name no one listened to.
    template <class... Args, class... Payload>
    static void TriggerEvent(EventName<Args...> event, Payload&&... payload) {
        if (auto* signal = RequireInstance().SignalOf(event, false)) signal->Emit(std::forward<Payload>(payload)...);
    }

    // Listeners of eventName whose owners are alive; 0 for an unknown name.
    [[nodiscard]] std::size_t ListenerCount(std::string_view eventName) const;
    [[nodiscard]] bool HasEvent(std::string_view eventName) const;

private:
    struct Entry {
        virtual ~Entry() = default;
        [[nodiscard]] virtual std::size_t ListenerCount() const = 0;
    };
    template <class... Args>
    struct TypedEntry final : Entry {
        eng::Signal<Args...> signal;
        [[nodiscard]] std::size_t ListenerCount() const override { return signal.ListenerCount(); }
    };

    static EventManager& RequireInstance();

    // The event's signal, made on first use when `create`; nullptr otherwise.
    template <class... Args>
    eng::Signal<Args...>* SignalOf(EventName<Args...> event, bool create) {
        auto it = _eventDictionary.find(std::string(event.name));
        if (it == _eventDictionary.end()) {
            if (!create) return nullptr;
            it = _eventDictionary.emplace(std::string(event.name), std::make_unique<TypedEntry<Args...>>()).first;
        }
        auto* typed = dynamic_cast<TypedEntry<Args...>*>(it->second.get());
        if (!typed) throw std::logic_error("EventManager: \"" + std::string(event.name) + "\" carries another payload");
        return &typed->signal;
    }

    // Events once created stay for the whole run, even with no listener left.
    // The entries are held by pointer, so a signal that is emitting stays in
    // place when a listener starts listening to a new name.
    std::unordered_map<std::string, std::unique_ptr<Entry>> _eventDictionary;
};
