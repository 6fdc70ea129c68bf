#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"

namespace eng {

// Awaitables of a timed routine.
struct WaitSeconds {  // game time: frozen while the time scale is 0
    float seconds;
};
struct WaitRealSeconds {  // real time: runs on while paused
    float seconds;
};
struct NextFrame {};

enum class WaitKind : std::uint8_t { None, GameSeconds, RealSeconds, Frame };

// A timed routine: a C++20 coroutine that waits in game time, real time or
// for the next frame. Create one by calling a function returning Routine and
// hand it to Node::StartRoutine; until then it has not run at all.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0.0;
        long long wakeFrame = 0;
        std::exception_ptr error;

        // Frames come from free lists of their size class and go back there, so
        // starting a routine in play (a drop ticker, a row-clear animation)
        // allocates only until the lists have grown to what play needs.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)}; }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitSeconds w) {
            wait = WaitKind::GameSeconds;
            wakeAt = CurrentClock().time + w.seconds;
            return {};
        }
        coro::suspend_always await_transform(WaitRealSeconds w) {
            wait = WaitKind::RealSeconds;
            wakeAt = CurrentClock().realTime + w.seconds;
            return {};
        }
        coro::suspend_always await_transform(NextFrame) {
            wait = WaitKind::Frame;
            wakeFrame = CurrentClock().frameCount + 1;
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Gives up ownership of the coroutine frame (to the scheduler).
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Names a started routine; 0 names none.
struct RoutineHandle {
    std::uint32_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng
