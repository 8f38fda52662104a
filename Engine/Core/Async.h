#pragma once
// Waits on the engine clock. Continuations run on the main thread, in the frame's queue phase.
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/TaskCompletionSource.h"

namespace Engine {

// Resumes in the queue phase once `milliseconds` of unscaled engine time have passed. Never completes
// inline: a delay of 0 resumes in the queue phase of this frame when asked before it, else the next.
// Negative delays count as 0.
Task<void> Delay(double milliseconds);
// Resumes in the queue phase of the next frame.
Task<void> NextFrame();
// Frame-stepped waits: scaled time (follows Time::TimeScale) or unscaled time.
Task<void> WaitForSeconds(double seconds);
Task<void> WaitForSecondsRealtime(double seconds);

namespace detail {

// Leaf awaitable over a timer of the main queue.
class TimerAwaiter {
public:
    enum class Kind { Unscaled, Scaled, NextFrame };
    TimerAwaiter(Kind kind, double seconds) : kind_(kind), seconds_(seconds) {}
    TimerAwaiter(TimerAwaiter&& o) noexcept
        : kind_(o.kind_), seconds_(o.seconds_), s_(std::move(o.s_)), timer_(std::exchange(o.timer_, 0)) {}
    TimerAwaiter(const TimerAwaiter&) = delete;
    ~TimerAwaiter();

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        s_ = MakeSuspension(h);
        Schedule();
    }
    void await_resume() noexcept {}

private:
    void Schedule();
    Kind kind_;
    double seconds_;
    std::shared_ptr<Suspension> s_;
    MainQueue::TimerId timer_ = 0;
};

}  // namespace detail

}  // namespace Engine
