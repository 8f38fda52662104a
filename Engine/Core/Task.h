#pragma once
// Awaitable tasks on the main thread (C++20 coroutines).
//
// A Task starts eagerly: calling a task-returning function runs it until its first real suspension.
// When it completes, its awaiter resumes inline. An exception is stored and rethrown at co_await.
// Dropping a Task that has not finished detaches it: it keeps running, and an exception it ends with
// is logged as an error. A finished task whose exception nobody observed logs it when dropped.
// A coroutine lambda reads its captures through the lambda object: keep that object alive while the
// task runs (name it, or hand it to StartRoutine, which keeps it), or pass values as parameters.
// A task whose wake-up the main queue drops (MainQueue::Clear at shutdown and reset) can never resume:
// a detached one is destroyed there with every task it awaits, an owned one when its owner drops it,
// and a routine that waited there is stopped.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T = void>
class Task;

class RoutineState;

namespace detail {

// The routine whose code is running (null outside routines). Tasks created while it runs belong to it.
const std::shared_ptr<RoutineState>& CurrentRoutine();
void SetCurrentRoutine(std::shared_ptr<RoutineState> routine);
bool IsStopped(const std::shared_ptr<RoutineState>& routine);
void LogUnobservedException(std::exception_ptr e);
// True while ended tasks are destroyed: tasks they drop unfinished go with them instead of running on.
bool IsEnding();
void DestroyEnded(std::coroutine_handle<> h) noexcept;

struct PromiseBase {
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;
    std::shared_ptr<RoutineState> continuationRoutine;  // routine of the awaiting coroutine
    std::shared_ptr<RoutineState> routine = CurrentRoutine();
    std::exception_ptr exception;
    PromiseBase* awaiting = nullptr;  // the task this one is suspended on, if any
    PromiseBase* awaitedBy = nullptr;  // the task suspended on this one, if any
    bool finished = false;
    bool detached = false;
    bool observed = false;
    bool ended = false;  // its wake-up was dropped: it never resumes

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            PromiseBase& p = h.promise();
            p.finished = true;
            if (p.continuation) {
                // An awaiter whose routine was stopped stays suspended until the routine is collected.
                if (IsStopped(p.continuationRoutine)) return std::noop_coroutine();
                return p.continuation;
            }
            if (p.detached) {
                if (p.exception) LogUnobservedException(p.exception);
                h.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    // A dropped, unfinished task: frames of a stopped routine go with it, others run on alone.
    void Detach() noexcept {
        for (PromiseBase* p = this; p; p = p->awaiting) {
            p->routine.reset();
            p->continuationRoutine.reset();
        }
        detached = true;
        continuation = nullptr;
        awaitedBy = nullptr;
    }
};

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) noexcept(std::is_nothrow_constructible_v<T, U&&>) {
        value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

// One suspension at a leaf awaitable (timer, next frame, completion source). The awaiter marks it dead
// when it goes away, so a late callback never resumes a destroyed frame.
struct Suspension {
    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;  // the suspended task's promise, when it is one of ours
    std::shared_ptr<RoutineState> routine;  // for foreign coroutine types
    bool alive = true;
    bool resumed = false;

    // Resumes once, with the task's routine made current; nothing when dead or its routine stopped.
    void Resume();
    // The wake-up was dropped unrun: ends the chain of tasks waiting here (see the top of this file).
    void End();
};

template <class P>
std::shared_ptr<Suspension> MakeSuspension(std::coroutine_handle<P> h) {
    auto s = std::make_shared<Suspension>();
    s->handle = h;
    if constexpr (std::is_base_of_v<PromiseBase, P>) s->promise = &h.promise();
    else s->routine = CurrentRoutine();
    return s;
}

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool IsCompleted() const { return h_ && h_.promise().finished; }
    bool IsFaulted() const { return IsCompleted() && h_.promise().exception; }

    // The result of a completed task (rethrows its exception). Only for completed tasks.
    decltype(auto) Result() {
        auto& p = h_.promise();
        p.observed = true;
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return (*p.value);
    }

    // Stops following the task; it runs on alone.
    void Detach() { Release(); }
    // Whether this is the task of `promise`.
    bool Owns(const detail::PromiseBase* promise) const noexcept { return h_ && &h_.promise() == promise; }

    struct Awaiter {
        Handle h;
        std::shared_ptr<RoutineState> awaiterRoutine;
        detail::PromiseBase* awaiterPromise = nullptr;

        bool await_ready() const noexcept { return !h || h.promise().finished; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> awaiting) noexcept {
            auto& inner = h.promise();
            inner.continuation = awaiting;
            awaiterRoutine = detail::CurrentRoutine();
            if constexpr (std::is_base_of_v<detail::PromiseBase, P>) {
                awaiterPromise = &awaiting.promise();
                awaiterPromise->awaiting = &inner;
                inner.awaitedBy = awaiterPromise;
                inner.continuationRoutine = awaiterPromise->routine;
            } else {
                inner.continuationRoutine = awaiterRoutine;
            }
        }
        T await_resume() {
            if (h) h.promise().awaitedBy = nullptr;
            if (awaiterPromise) {
                awaiterPromise->awaiting = nullptr;
                detail::SetCurrentRoutine(awaiterPromise->routine);
            } else if (awaiterRoutine) {
                detail::SetCurrentRoutine(awaiterRoutine);
            }
            if (!h) throw std::logic_error("co_await on an empty Task");
            auto& p = h.promise();
            p.observed = true;
            if (p.exception) std::rethrow_exception(p.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() & noexcept { return Awaiter{h_, {}, nullptr}; }
    Awaiter operator co_await() && noexcept { return Awaiter{h_, {}, nullptr}; }

private:
    void Release() noexcept {
        if (!h_) return;
        auto& p = h_.promise();
        if (p.finished) {
            if (p.exception && !p.observed && !p.continuation) detail::LogUnobservedException(p.exception);
            h_.destroy();
        } else if (detail::IsStopped(p.routine)) {
            h_.destroy();
        } else if (p.ended || detail::IsEnding()) {
            detail::DestroyEnded(h_);
        } else {
            p.Detach();
        }
        h_ = {};
    }

    Handle h_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<T>>::from_promise(*this);
    self = h;
    return Task<T>(h);
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    auto h = std::coroutine_handle<Promise<void>>::from_promise(*this);
    self = h;
    return Task<void>(h);
}
}  // namespace detail

// A task that is already complete.
Task<void> CompletedTask();
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace Engine
