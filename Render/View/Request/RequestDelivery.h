#pragma once
// Hands the result of a load to its callback when the load completes; a failure goes to onFault,
// or, without one, is rethrown to whoever awaits (a detached task logs it).
#include <exception>
#include <utility>

#include "Engine/Core/Task.h"
#include "Render/View/Request/Request.h"

namespace Render {

template <class T, class Callback>
Engine::Task<void> DeliverResult(Engine::Task<T> load, Callback callback, Request::FaultCallback onFault) {
    T result{};
    std::exception_ptr error;
    try {
        result = co_await std::move(load);
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        if (!onFault) std::rethrow_exception(error);
        onFault(error);
        co_return;
    }
    callback(std::move(result));
}

}  // namespace Render
