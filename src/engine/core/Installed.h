#pragma once
#include <utility>

namespace eng {

// The one object of T that T::Instance() hands out. Whoever owns the object
// (the app's context, a test fixture) installs it for as long as it lives, so
// the class-wide accessor never owns anything and never outlives its object.
// Installations nest: a later one hides an earlier one until it ends.
template <class T>
class Installed {
public:
    explicit Installed(T& object) : previous_(std::exchange(Slot(), &object)) {}
    ~Installed() { Slot() = previous_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

    // nullptr while nobody has installed a T.
    [[nodiscard]] static T* Current() { return Slot(); }

private:
    static T*& Slot() {
        static T* current = nullptr;
        return current;
    }

    T* previous_;
};

// A service held by value and installed for its whole life: the shape of a
// member of the app's context.
template <class T>
class Service {
public:
    template <class... Args>
    explicit Service(Args&&... args) : object_(std::forward<Args>(args)...), installed_(object_) {}

    [[nodiscard]] T& operator*() { return object_; }
    [[nodiscard]] T* operator->() { return &object_; }

private:
    T object_;
    Installed<T> installed_;
};

}  // namespace eng
