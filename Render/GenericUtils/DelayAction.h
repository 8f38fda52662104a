#pragma once
// Debounce and throttle of actions with one-shot timers. The timers run on a worker thread; an
// action that a timer starts is posted to the main thread, never run on the worker.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Render {

class DelayAction {
public:
    // Runs actions on the thread it belongs to, for callers on other threads.
    class Invoker {
    public:
        virtual ~Invoker() = default;
        virtual bool InvokeRequired() const = 0;
        // Runs `action` on the invoker's thread and returns when it has run.
        virtual void Invoke(const std::function<void()>& action) = 0;
    };

    DelayAction() = default;
    // Stops the timers; a timer action posted but not yet run is dropped.
    ~DelayAction();
    DelayAction(const DelayAction&) = delete;
    DelayAction& operator=(const DelayAction&) = delete;

    // Runs `action` `timeMs` after the last of a series of calls; the run uses the interval,
    // invoker and action of the call that started the series.
    void Debounce(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action);
    // Runs `action` at once unless an earlier call did less than `timeMs` ago.
    void Throttle(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action);
    // The same as Debounce.
    void Delay(int timeMs, std::shared_ptr<Invoker> invoker, std::function<void()> action);

private:
    using Clock = std::chrono::steady_clock;
    struct Timer {
        Clock::time_point due;
        std::chrono::milliseconds interval{0};
        std::shared_ptr<Invoker> invoker;
        std::function<void()> action;
    };

    static void Run(const std::shared_ptr<Invoker>& invoker, const std::function<void()>& action);
    void StartWorkerLocked();
    void WorkerLoop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Timer> _timerDbc;
    std::optional<Timer> _timerTrt;
    bool stopping_ = false;
    std::thread worker_;
    std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

}  // namespace Render
