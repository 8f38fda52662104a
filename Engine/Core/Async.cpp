/*
 * Implements the waits as coroutines that each suspend once on a TimerAwaiter, which hands its
 * resumption to the main queue.
 */
#include "Engine/Core/Async.h"

namespace Engine {

namespace detail {

// Runs also when a waiting coroutine is destroyed. Next-frame waits have no timer id to cancel, so
// the flag alone marks those as dead.
TimerAwaiter::~TimerAwaiter() {
    if (s_) s_->alive = false;
    if (timer_) MainQueue::CancelTimer(timer_);
}

void TimerAwaiter::Schedule() {
    // The callbacks share ownership of the suspension and don't capture the awaiter, which may be
    // gone before they run.
    auto s = s_;
    auto resume = [s] { s->Resume(); };
    auto end = [s] { s->End(); };
    switch (kind_) {
    case Kind::Unscaled: timer_ = MainQueue::AddTimer(seconds_, resume, end); break;
    case Kind::Scaled: timer_ = MainQueue::AddScaledTimer(seconds_, resume, end); break;
    case Kind::NextFrame: MainQueue::PostNextFrame(resume, end); break;
    }
}

}  // namespace detail

Task<void> Delay(double milliseconds) {
    // Timers count in seconds: 250 milliseconds become 0.25.
    co_await detail::TimerAwaiter(detail::TimerAwaiter::Kind::Unscaled, milliseconds / 1000.0);
}

Task<void> NextFrame() { co_await detail::TimerAwaiter(detail::TimerAwaiter::Kind::NextFrame, 0); }

Task<void> WaitForSeconds(double seconds) {
    co_await detail::TimerAwaiter(detail::TimerAwaiter::Kind::Scaled, seconds);
}

Task<void> WaitForSecondsRealtime(double seconds) {
    co_await detail::TimerAwaiter(detail::TimerAwaiter::Kind::Unscaled, seconds);
}

}  // namespace Engine
