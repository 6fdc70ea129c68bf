#pragma once
#include <any>
#include <cstddef>
#include <vector>

#include "localization/EventAction.h"

// The listeners of one named event, called in the order they were added.
//
// Listeners may add or remove listeners while the event is being invoked: one
// added then is first called by the next invocation; one removed then is not
// called again, not even later in the same invocation (its owner may be gone).
class Event {
public:
    void AddListener(const EventAction& listener);
    // Removes the listener once; a listener that is not there is ignored.
    void RemoveListener(const EventAction& listener);
    void Invoke(const std::any& argument);
    [[nodiscard]] std::size_t ListenerCount() const;

private:
    void Compact();

    std::vector<EventAction> listeners_;  // removed ones are left empty while invoking
    int invoking_ = 0;
    bool hasRemoved_ = false;
};
