/*
 * Routes static calls by event name to the listener lists of one live bus, which gInstance points
 * to. Awake claims that pointer and OnDestroy gives it up, so StartListening and TriggerEvent
 * throw outside that span. Listeners run inside TriggerEvent, before it returns to its caller.
 */
#include "localization/EventManager.h"

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace {
EventManager* gInstance = nullptr;
}  // namespace

EventManager* EventManager::Instance() { return gInstance; }

EventManager& EventManager::RequireInstance() {
    if (!gInstance) throw std::logic_error("EventManager: there is no event bus in the scene");
    return *gInstance;
}

void EventManager::Awake() {
    // A second bus leaves here without touching gInstance, so listeners already registered stay on
    // the first.
    if (gInstance && gInstance != this) {
        node().Destroy();
        return;
    }
    gInstance = this;
    node().engine().KeepAcrossLoads(node());
}

void EventManager::OnDestroy() {
    // A duplicate removed by Awake is not the instance; without this test its destruction would
    // unhook the live bus.
    if (gInstance == this) gInstance = nullptr;
}

void EventManager::StartListening(std::string_view eventName, const EventAction& listener) {
    // unordered_map keeps its elements in place when it grows, so an event
    // being invoked survives a listener that starts listening to a new name.
    RequireInstance()._eventDictionary[std::string(eventName)].AddListener(listener);
}

void EventManager::StopListening(std::string_view eventName, const EventAction& listener) {
    if (!gInstance) return;
    auto it = gInstance->_eventDictionary.find(std::string(eventName));
    if (it != gInstance->_eventDictionary.end()) it->second.RemoveListener(listener);
}

void EventManager::TriggerEvent(std::string_view eventName, const std::any& argument) {
    EventManager& bus = RequireInstance();
    // Uses find, not operator[]: triggering an unknown name must not create an entry, or HasEvent
    // would turn true.
    auto it = bus._eventDictionary.find(std::string(eventName));
    if (it != bus._eventDictionary.end()) it->second.Invoke(argument);
}

std::size_t EventManager::ListenerCount(std::string_view eventName) const {
    auto it = _eventDictionary.find(std::string(eventName));
    return it == _eventDictionary.end() ? 0 : it->second.ListenerCount();
}

bool EventManager::HasEvent(std::string_view eventName) const {
    return _eventDictionary.contains(std::string(eventName));
}
