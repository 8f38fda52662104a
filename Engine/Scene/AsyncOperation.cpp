/*
 * Completion travels through callbacks: waiting on an unfinished load registers one that sets a
 * task's result, while a finished load returns immediately.
 */
#include "Engine/Scene/AsyncOperation.h"

#include "Engine/Core/TaskCompletionSource.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void()> fn) {
    if (!fn) return;
    if (done_) fn();
    else completed_.push_back(std::move(fn));
}

Task<void> AsyncOperation::Wait() {
    if (done_) co_return;
    TaskCompletionSource<> tcs;
    OnCompleted([tcs]() mutable { tcs.TrySetResult(); });
    co_await tcs.GetTask();
}

}  // namespace Engine
