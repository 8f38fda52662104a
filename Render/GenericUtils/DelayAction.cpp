/*
 * Uses one worker thread to wait for up to two deadlines. Debounce moves its deadline back on each
 * call, and the worker posts the action once it has passed. Throttle runs its action during the
 * call, and its deadline only marks when the next call may run. The timers and stopping_ are
 * guarded by mutex_.
 */
#include "Render/GenericUtils/DelayAction.h"

#include <algorithm>

#include "Engine/Core/MainQueue.h"

namespace Render {

DelayAction::~DelayAction() {
    // A posted action may outlive this object, so it holds its own share of this flag and checks
    // it before it runs.
    alive_->store(false);
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        _timerDbc.reset();
        _timerTrt.reset();
    }
    wake_.notify_all();
    // Joined with mutex_ released, since the worker needs it to see stopping_ and leave.
    if (worker_.joinable()) worker_.join();
}

void DelayAction::Debounce(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action) {
    {
        std::lock_guard lock(mutex_);
        // Only the first call of a series fills the timer: 300 ms, then a call with 50 ms, still
        // fires 300 ms after the second call.
        if (!_timerDbc)
            _timerDbc = Timer{{}, std::chrono::milliseconds(std::max(timeMs, 0)), std::move(invoker), std::move(action)};
        _timerDbc->due = Clock::now() + _timerDbc->interval;
        StartWorkerLocked();
    }
    wake_.notify_all();
}

void DelayAction::Throttle(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action) {
    {
        std::lock_guard lock(mutex_);
        // A timer still set means the interval is running: the call is dropped, not queued.
        if (_timerTrt) return;
        auto interval = std::chrono::milliseconds(std::max(timeMs, 0));
        _timerTrt = Timer{Clock::now() + interval, interval, nullptr, nullptr};
        StartWorkerLocked();
    }
    wake_.notify_all();
    // Runs outside the lock, so the action can itself call Debounce or Throttle.
    Run(invoker, action);
}

void DelayAction::Delay(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action) {
    Debounce(timeMs, std::move(invoker), std::move(action));
}

void DelayAction::Run(const std::shared_ptr<Invoker>& invoker, const std::function<void()>& action) {
    if (!action) return;
    if (invoker && invoker->InvokeRequired())
        invoker->Invoke(action);
    else
        action();
}

void DelayAction::StartWorkerLocked() {
    // The caller holds mutex_, so two first calls cannot both start a thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
}

void DelayAction::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (!_timerDbc && !_timerTrt) {
            wake_.wait(lock);
            continue;
        }
        auto due = Clock::time_point::max();
        if (_timerDbc) due = std::min(due, _timerDbc->due);
        if (_timerTrt) due = std::min(due, _timerTrt->due);
        if (Clock::now() < due) {
            wake_.wait_until(lock, due);
            continue;  // woken early or a timer was restarted: look again
        }
        auto now = Clock::now();
        if (_timerTrt && _timerTrt->due <= now) _timerTrt.reset();
        if (_timerDbc && _timerDbc->due <= now) {
            // Emptied before the post, so the next Debounce starts a new series with its own
            // action.
            Timer fired = std::move(*_timerDbc);
            _timerDbc.reset();
            Engine::Post([alive = alive_, invoker = std::move(fired.invoker), action = std::move(fired.action)] {
                if (alive->load()) Run(invoker, action);
            });
        }
    }
}

}  // namespace Render
