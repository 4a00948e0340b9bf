#pragma once
// Resumable routines on C++20 coroutines. A routine is a member function returning Routine; it
// runs at once up to its first wait when started, and is resumed by the engine:
//   co_await WaitSeconds(s)      game time (frozen at time scale 0)
//   co_await WaitRealSeconds(s)  real time (slow motion, pause)
//   co_await NextFrame()         the next frame
//   co_await NextFixedStep()     after the next fixed step's notifications
// A wait ends on the first frame after it has elapsed, and never in the frame it began.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace bx {

enum class WaitKind : uint8_t { None, Scaled, Real, Frame, FixedStep, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t sinceFrame = 0;
        std::function<bool()> predicate;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_h) _h.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = _h;
        _h = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : _h(h) {}
    Handle _h;
};

namespace detail {
void BeginWait(Routine::promise_type& p, WaitKind kind, double amount);
}

struct WaitAwaiter {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::BeginWait(h.promise(), kind, amount); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(double s) { return {WaitKind::Scaled, s}; }
inline WaitAwaiter WaitRealSeconds(double s) { return {WaitKind::Real, s}; }
inline WaitAwaiter NextFrame() { return {WaitKind::Frame, 0}; }
inline WaitAwaiter NextFixedStep() { return {WaitKind::FixedStep, 0}; }

// Resumes on the first frame on which the predicate holds.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        detail::BeginWait(h.promise(), WaitKind::Until, 0);
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace bx
