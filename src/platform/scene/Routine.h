#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace tarnwick {

class Component;
class RoutineScheduler;

// A timed routine: a coroutine that runs across frames. Write it as a member function
// returning Routine and start it with Component::StartRoutine; it runs at once up to its
// first wait. It stops when its component's object is deactivated or destroyed.
class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        RoutineScheduler* scheduler = nullptr;
        bool cancelled = false;

        ~promise_type();
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Resume at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume once this many game seconds (scaled by the time scale) have passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resume at the first frame whose test of the predicate answers true; tested once per frame.
template <class Predicate>
class WaitUntil {
public:
    explicit WaitUntil(Predicate predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}

private:
    static bool Test(const void* predicate) {
        return (*static_cast<const Predicate*>(predicate))();
    }
    Predicate predicate_;
};

}  // namespace tarnwick

// WaitUntil::await_suspend needs the scheduler; it is defined there.
#include "platform/scene/RoutineScheduler.h"
