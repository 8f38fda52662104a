#pragma once
// Waits on the engine clock and completion sources for callback APIs. All continuations run on the
// main thread, in the frame's queue phase (timers) or inline (completion sources).
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Task.h"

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

// The producer side of a task for callback APIs. Complete it on the main thread; waiters resume inline.
template <class T = void>
class TaskCompletionSource {
    struct State {
        bool done = false;
        std::exception_ptr exception;
        std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
        std::vector<std::shared_ptr<detail::Suspension>> waiters;
    };

public:
    TaskCompletionSource() : state_(std::make_shared<State>()) {}

    // A task that completes with this source. Any number of tasks may wait.
    Task<T> GetTask() const { return Wait(state_); }
    bool IsCompleted() const { return state_->done; }

    template <class U = T>
    bool TrySetResult(U&& v) requires(!std::is_void_v<T>) {
        if (state_->done) return false;
        state_->value.emplace(std::forward<U>(v));
        return Finish();
    }
    bool TrySetResult() requires(std::is_void_v<T>) {
        if (state_->done) return false;
        return Finish();
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->exception = std::move(e);
        return Finish();
    }
    template <class U = T>
    void SetResult(U&& v) requires(!std::is_void_v<T>) {
        if (!TrySetResult(std::forward<U>(v))) throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetResult() requires(std::is_void_v<T>) {
        if (!TrySetResult()) throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetException(std::exception_ptr e) {
        if (!TrySetException(std::move(e))) throw std::logic_error("TaskCompletionSource already completed");
    }

private:
    struct Awaiter {
        std::shared_ptr<State> state;
        std::shared_ptr<detail::Suspension> s;
        Awaiter(std::shared_ptr<State> st) : state(std::move(st)) {}
        Awaiter(Awaiter&& o) noexcept : state(std::move(o.state)), s(std::move(o.s)) {}
        ~Awaiter() {
            if (s) s->alive = false;
        }
        bool await_ready() const noexcept { return state->done; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) {
            s = detail::MakeSuspension(h);
            state->waiters.push_back(s);
        }
        void await_resume() const noexcept {}
    };

    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(state);
        if (state->exception) std::rethrow_exception(state->exception);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

    bool Finish() {
        state_->done = true;
        auto waiters = std::move(state_->waiters);
        state_->waiters.clear();
        auto keep = state_;  // a waiter may drop the last source
        for (auto& w : waiters) w->Resume();
        return true;
    }

    std::shared_ptr<State> state_;
};

}  // namespace Engine
