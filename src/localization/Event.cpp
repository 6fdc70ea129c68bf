#include "localization/Event.h"

#include <algorithm>
#include <iterator>

void Event::AddListener(const EventAction& listener) {
    if (listener) listeners_.push_back(listener);
}

void Event::RemoveListener(const EventAction& listener) {
    if (!listener) return;
    auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
    if (it == listeners_.rend()) return;
    if (invoking_ > 0) {
        // The walk in Invoke goes by index; blank the entry and drop it afterwards.
        *it = EventAction{};
        hasRemoved_ = true;
    } else {
        listeners_.erase(std::next(it).base());
    }
}

void Event::Invoke(const std::any& argument) {
    struct Depth {
        Event& event;
        explicit Depth(Event& e) : event(e) { ++event.invoking_; }
        ~Depth() {
            if (--event.invoking_ == 0) event.Compact();
        }
    } depth(*this);
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!listeners_[i]) continue;
        // A copy: the listener may add listeners, which can move the vector's
        // storage while its callback is still running.
        const EventAction action = listeners_[i];
        action(argument);
    }
}

std::size_t Event::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(listeners_.begin(), listeners_.end(), [](const EventAction& a) { return static_cast<bool>(a); }));
}

void Event::Compact() {
    if (!hasRemoved_) return;
    std::erase_if(listeners_, [](const EventAction& a) { return !a; });
    hasRemoved_ = false;
}
