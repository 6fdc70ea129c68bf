#pragma once
#include <any>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Component.h"
#include "localization/Event.h"
#include "localization/EventAction.h"

// The named-event bus: listeners register for an event by name, and
// triggering the name calls each of them synchronously, in registration order.
//
// A scene object that exists once: the first bus created becomes Instance and
// survives scene loads; a later one (from a reloaded scene) destroys its own
// object. StartListening and TriggerEvent need the bus and throw
// std::logic_error without it (a scene that creates listeners before the bus is
// a fault of the scene); StopListening tolerates a bus that is already gone.
class EventManager : public eng::Behaviour<EventManager> {
public:
    EventManager() = default;
    // A copy starts with no events: listeners belong to the bus they joined.
    EventManager(const EventManager& other) : Behaviour(other) {}

    [[nodiscard]] static EventManager* Instance();

    static void StartListening(std::string_view eventName, const EventAction& listener);
    static void StopListening(std::string_view eventName, const EventAction& listener);
    // Does nothing, and records nothing, for a name no one listened to.
    static void TriggerEvent(std::string_view eventName, const std::any& argument = {});

    // Listeners of eventName still registered; 0 for an unknown name.
    [[nodiscard]] std::size_t ListenerCount(std::string_view eventName) const;
    [[nodiscard]] bool HasEvent(std::string_view eventName) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static EventManager& RequireInstance();

    // Events once created stay for the whole run, even with no listener left.
    std::unordered_map<std::string, Event> _eventDictionary;
};
