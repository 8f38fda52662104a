/*
 * Turns the exception being handled into one logged line, and gives awaited stages a true or false
 * result.
 */
#include "Render/Utils/Stage.h"

#include <exception>

#include "Engine/Core/Console.h"
#include "Render/Utils/LogLog.h"

namespace Render {

std::string StageFailed(std::string_view name) { return std::string(name) + " failed : "; }

void LogStageFailure(std::string_view lead, const StageOptions& options) {
    std::string reason = "unknown error";
    try {
        // Rethrows the exception in flight to learn its type; outside a catch block this would
        // terminate the program.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        if (!options.anyThrow) throw;
    }
    const std::string line = std::string(lead) + reason;
    if (options.log == StageLog::Console) Engine::Console::Error(line);
    else LogLog::Error(line);
}

// lead is taken by value because it is read after the wait, when a caller's string may be gone.
Engine::Task<bool> RunStageAsync(std::string lead, Engine::Task<void> stage, StageOptions options) {
    try {
        co_await stage;
        co_return true;
    } catch (...) {
        LogStageFailure(lead, options);
    }
    co_return false;
}

}  // namespace Render
