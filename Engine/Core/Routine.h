#pragma once
// Frame-stepped routines: a task-returning body whose run can be stopped from outside. Stopping marks
// the routine at once (it never resumes again); its coroutine frames are freed by Routines::Collect at
// the end of the frame, when none of its code is on the stack.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"

namespace Engine {

class RoutineState {
public:
    bool IsStopped() const { return stopped_; }
    bool IsFinished() const { return finished_; }
    // Whether `promise` is the routine's outermost task.
    bool IsRootTask(const detail::PromiseBase* promise) const { return task.Owns(promise); }

private:
    friend class Routines;
    friend class Routine;
    bool stopped_ = false;
    bool finished_ = false;
    std::string name;
    std::function<Task<void>()> body;  // keeps a lambda's captures alive while the routine runs
    Task<void> task;
};

// Handle of one routine; safe to keep after the routine ended.
class Routine {
public:
    Routine() = default;
    explicit Routine(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const;
    void Stop();
    const std::weak_ptr<RoutineState>& State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

class Routines {
public:
    // Starts `body` now (it runs until its first suspension). An exception that ends it is logged as
    // an error naming the routine. The returned state is the owner's: dropping it does not stop it,
    // but Stop and Collect do.
    static std::shared_ptr<RoutineState> Start(std::function<Task<void>()> body, std::string name = {});
    static void Stop(const std::shared_ptr<RoutineState>& routine);
    // Frees the frames of stopped routines. Called by the main loop after deferred destruction.
    static void Collect();
    // Routines alive (started, not finished, not yet collected).
    static std::size_t RunningCount();
};

}  // namespace Engine
