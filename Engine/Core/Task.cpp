/*
 * Tracks which routine is current on a thread, and lets a leaf suspension either resume its
 * coroutine or end the chain of tasks waiting on it.
 */
#include "Engine/Core/Task.h"

#include "Engine/Core/Console.h"
#include "Engine/Core/Routine.h"

namespace Engine {
namespace detail {
namespace {
thread_local std::shared_ptr<RoutineState> tCurrentRoutine;
// A count, not a flag: destroying one frame can drop further tasks, which enter DestroyEnded
// again.
thread_local int tEnding = 0;
}

const std::shared_ptr<RoutineState>& CurrentRoutine() { return tCurrentRoutine; }
void SetCurrentRoutine(std::shared_ptr<RoutineState> routine) { tCurrentRoutine = std::move(routine); }
bool IsStopped(const std::shared_ptr<RoutineState>& routine) { return routine && routine->IsStopped(); }

void LogUnobservedException(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Console::Error(std::string("Unobserved task exception: ") + ex.what());
    } catch (...) {
        Console::Error("Unobserved task exception");
    }
}

bool IsEnding() { return tEnding > 0; }

void DestroyEnded(std::coroutine_handle<> h) noexcept {
    ++tEnding;
    h.destroy();
    --tEnding;
}

void Suspension::End() {
    if (!alive || resumed || !promise) return;
    PromiseBase* top = promise;
    while (top->awaitedBy) top = top->awaitedBy;
    if (top->detached) {
        DestroyEnded(top->self);  // marks this suspension dead on the way
        return;
    }
    // A task that still has an owner isn't destroyed here; the mark makes the owner's Release
    // destroy it instead of detaching it.
    top->ended = true;
    if (top->routine && top->routine->IsRootTask(top)) Routines::Stop(top->routine);
}

void Suspension::Resume() {
    if (!alive || resumed) return;
    std::shared_ptr<RoutineState> r = promise ? promise->routine : routine;
    if (IsStopped(r)) return;
    // Set before resuming, so a second wake-up or a late End does nothing.
    resumed = true;
    auto saved = CurrentRoutine();
    SetCurrentRoutine(std::move(r));
    auto h = handle;
    h.resume();  // may destroy this suspension's awaiter; touch no member after it
    SetCurrentRoutine(std::move(saved));
}

}  // namespace detail

Task<void> CompletedTask() { co_return; }

}  // namespace Engine
