#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <utility>

// A listener of the event bus: a callback taking one argument of any type
// (an empty std::any when the event carries none). Every action made from a
// callback is a new listener; copies of it are the same listener, so the copy
// its owner keeps can later remove the one it registered.
class EventAction {
public:
    using Callback = std::function<void(const std::any&)>;

    EventAction() = default;
    explicit EventAction(Callback callback) : id_(NextId()), callback_(std::move(callback)) {}

    void operator()(const std::any& argument) const {
        if (callback_) callback_(argument);
    }
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(callback_); }
    [[nodiscard]] bool operator==(const EventAction& other) const { return id_ == other.id_; }

private:
    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    std::uint64_t id_ = 0;
    Callback callback_;
};
