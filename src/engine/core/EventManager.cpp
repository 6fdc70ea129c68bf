/*
 * Finds the installed bus and answers by-name queries on it, where asking about an unknown name
 * creates no entry.
 */
#include "engine/core/EventManager.h"

#include "engine/core/Installed.h"

EventManager* EventManager::Instance() { return eng::Installed<EventManager>::Current(); }

EventManager& EventManager::RequireInstance() {
    EventManager* bus = Instance();
    if (!bus) throw std::logic_error("EventManager: there is no event bus");
    return *bus;
}

std::size_t EventManager::ListenerCount(std::string_view eventName) const {
    auto it = _eventDictionary.find(std::string(eventName));
    return it == _eventDictionary.end() ? 0 : it->second->ListenerCount();
}

// Tells whether an entry exists, so it can be true while ListenerCount gives 0.
bool EventManager::HasEvent(std::string_view eventName) const {
    return _eventDictionary.contains(std::string(eventName));
}
