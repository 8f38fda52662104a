/*
 * One shared State links the completing side with the tasks that GetTask hands out. Such a task is
 * a coroutine that suspends until the state is done, then rethrows the stored exception or returns
 * a copy of the value. The first successful Try call wins and resumes the waiters from inside
 * itself; later ones return false, which the Set forms turn into std::logic_error.
 */
#pragma once
// Completion sources for callback APIs: complete them on the main thread; waiting tasks resume inline.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Task.h"

namespace Engine {

// The producer side of a task for callback APIs. Complete it on the main thread; waiters resume inline.
template <class T = void>
class TaskCompletionSource {
    struct State {
        bool done = false;
        std::exception_ptr exception;
        // Optional, so T needs no default constructor; for void a bool merely fills the slot.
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
        // If building the value throws, done is still false and the waiters stay queued.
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
        // Destroying a suspended task destroys its awaiter, which marks the suspension dead while
        // the waiters list still shares it.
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

    // The by-value parameter lives in the coroutine frame, so a waiting task keeps the state after
    // the source is gone.
    static Task<T> Wait(std::shared_ptr<State> state) {
        co_await Awaiter(state);
        if (state->exception) std::rethrow_exception(state->exception);
        if constexpr (!std::is_void_v<T>) co_return *state->value;
    }

    bool Finish() {
        // Set before any waiter runs, so a waiter that tries to complete the source again gets
        // false.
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
