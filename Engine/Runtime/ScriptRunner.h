#pragma once
// The --script runner: one JSON object a line, {"at": MS, "do": COMMAND, ...}, run in the platform-event
// step of the first frame whose (virtual) time has reached "at". Positions are screen pixels with a
// top-left origin; "target" names an object instead (its centre, through the UI's findTarget hook).
//   click {x, y | target, button?}     press now, release next frame
//   down / up / move {x, y | target, button?}
//   drag {x, y | target, toX, toY | toTarget, frames?}   press, move over `frames` frames (10), release
//   key {key}                          press now, release next frame; keydown / keyup {key}
//   type {text}                        the text, and a press and release of each character's key, this frame
//   pause / resume / lowmemory / offline / online / quit
//   dump {file} / screenshot {file}    through the UI's hooks
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Result.h"
#include "Engine/Core/Vector.h"

namespace Engine {

struct ScriptCommand {
    double atMs = 0;
    std::string action;
    Json args;
    int line = 0;
};

class ScriptRunner {
public:
    // The commands in time order; blank lines are skipped. Fails ("line N: ...") at a line that is
    // not a command.
    static Result<std::vector<ScriptCommand>> Parse(const std::string& text);
    // Fails ("PATH: line N: ...") when the file can't be read or parsed.
    static Result<ScriptRunner> Load(const std::string& path);

    explicit ScriptRunner(std::vector<ScriptCommand> commands);

    // Runs the commands due at `nowMs` and the follow-ups (releases, drag steps) of this frame.
    void RunDue(double nowMs);
    bool Finished() const;

private:
    void Execute(const ScriptCommand& c);
    std::optional<Vector2> Position(const ScriptCommand& c, const char* xKey, const char* yKey, const char* targetKey);
    void Later(int framesAhead, std::function<void()> fn);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    std::int64_t frame_ = 0;
    std::vector<std::pair<std::int64_t, std::function<void()>>> followUps_;
};

}  // namespace Engine
