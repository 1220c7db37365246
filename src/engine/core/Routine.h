#pragma once

#include <cstdint>
#include <exception>
#include <utility>
#include "engine/core/Portability.h"

namespace ws {

enum class WaitKind : std::uint8_t { None, Frame, GameSeconds, RealSeconds };

// A timed routine: a C++20 coroutine that a component starts and the frame loop resumes. It may
// wait one frame (co_await NextFrame{}), a span of game time (co_await WaitForSeconds{s}, which
// holds while the time scale is 0) or of real time (co_await WaitForSecondsRealtime{s}).
class Routine {
  public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0.0;

        Routine get_return_object() {
            return Routine(port::coroutine_handle<promise_type>::from_promise(*this));
        }
        port::suspend_always initial_suspend() noexcept { return {}; }
        port::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = port::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine frame to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace detail {
struct RoutineWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::RoutineWait {
    NextFrame() : RoutineWait{WaitKind::Frame, 0.0} {}
};
struct WaitForSeconds : detail::RoutineWait {
    explicit WaitForSeconds(double s) : RoutineWait{WaitKind::GameSeconds, s} {}
};
struct WaitForSecondsRealtime : detail::RoutineWait {
    explicit WaitForSecondsRealtime(double s) : RoutineWait{WaitKind::RealSeconds, s} {}
};

// Names one started routine so its starter can stop it; stale handles are ignored.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
};

}  // namespace ws
