#pragma once
// Runs one stage of work that must not fail its caller (a scene's Init, a job list, a frame's
// update, saving a database) and writes its failure as one error line: the stage's lead text, then
// the exception's text. The usual lead is StageFailed(name), "{name} failed : "; a few fixed leads
// are kept because scripts look for them.
#include <string>
#include <string_view>
#include <utility>

#include "Engine/Core/Task.h"

namespace Render {

// Where the line goes: the player's log (LogLog::Error, with its millisecond) or the bare engine console.
enum class StageLog { Player, Console };

struct StageOptions {
    StageLog log = StageLog::Player;
    // Also stop what isn't a std::exception (written as "unknown error"); otherwise it goes on to the caller.
    bool anyThrow = false;
};

// The two sets in use: a scene's lifecycle stops whatever is thrown; job lists and updates write to the console.
inline constexpr StageOptions kAnyThrow{.anyThrow = true};
inline constexpr StageOptions kOnConsole{.log = StageLog::Console};

// "{name} failed : "
std::string StageFailed(std::string_view name);

// For a catch (...) block: writes the line for the exception being handled, or throws it on when
// the options don't stop it.
void LogStageFailure(std::string_view lead, const StageOptions& options);

// Runs `stage`; true when it ran to its end, false (and the line) when it threw.
template <class Fn>
bool RunStage(std::string_view lead, Fn&& stage, StageOptions options = {}) {
    try {
        std::forward<Fn>(stage)();
        return true;
    } catch (...) {
        LogStageFailure(lead, options);
        return false;
    }
}

// Awaits `stage` (already started); the same outcome for a failure now or after a wait.
Engine::Task<bool> RunStageAsync(std::string lead, Engine::Task<void> stage, StageOptions options = {});

}  // namespace Render
