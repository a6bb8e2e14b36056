#pragma once
// Timed sequences as C++20 coroutines:
//
//     Routine particleComplete() {
//         SharedClass::play_particle(ctx(), "CompleteParticle");
//         co_await wait(2);
//         ...
//     }
//
// A routine runs synchronously up to its first wait when it is started; the scene's
// scheduler resumes it once per frame when its wait is over. Waits count the scene's
// own clock, never wall time. The owner (a script) destroys the frame when it stops
// the routine by name or when the script itself goes away.

#include <exception>
#include <utility>

#include "platform/std_compat.hpp"

namespace crumb {

class Routine {
public:
    struct promise_type {
        double resume_at = 0;     // scene time at which the routine wants to continue
        bool next_frame = false;  // wants the very next frame, whatever its length
        double (*clock)(void*) = nullptr;
        void* clock_owner = nullptr;

        Routine get_return_object() {
            return Routine{compat::coroutine_handle<promise_type>::from_promise(*this)};
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        double now() const { return clock ? clock(clock_owner) : 0.0; }
    };
    using Handle = compat::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

// co_await wait(seconds): continue on the first frame at least that many seconds later.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.next_frame = false;
        p.resume_at = p.now() + seconds;
    }
    void await_resume() const noexcept {}
};

// co_await next_frame(): continue in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().next_frame = true; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
inline WaitFrame next_frame() {
    return WaitFrame{};
}

}  // namespace crumb
