/*
 * Turns a script text into checked, time-ordered commands and plays them into the input queue and
 * application state. Parse rejects a bad line before anything runs, so Execute can read the
 * members Check has approved without testing them again. RunDue must be called once per frame: it
 * counts frames, runs the follow-ups that earlier commands left through Later, then executes each
 * command whose time has come. Commands that span frames, such as a click or a drag, queue their
 * first part at once and leave the rest as follow-ups.
 */
#include "Engine/Runtime/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Engine/Core/Application.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/KeyCode.h"
#include "Engine/Core/Screen.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/AppEvents.h"

namespace Engine {
namespace {

// A new action needs its name here, a branch in Execute and, if it has members, a test in Check.
// Without the branch it would parse and then do nothing.
const std::set<std::string>& Actions() {
    static const std::set<std::string> actions = {"click", "down", "up", "move", "drag", "key", "keydown", "keyup",
                                                  "type", "pause", "resume", "lowmemory", "offline", "online",
                                                  "quit", "dump", "screenshot", "clipboard"};
    return actions;
}

bool IsNumber(const Json& j, const char* key) { return j.contains(key) && j[key].is_number(); }
bool IsString(const Json& j, const char* key) { return j.contains(key) && j[key].is_string(); }

// Why a command's members don't fit its action; empty when they do.
std::string Check(const ScriptCommand& c) {
    const Json& a = c.args;
    // A text target is enough by itself and wins over coordinates, the same precedence as in
    // Position.
    auto needsPoint = [&](const char* x, const char* y, const char* target) -> std::string {
        if (IsString(a, target)) return {};
        if (IsNumber(a, x) && IsNumber(a, y)) return {};
        return std::string("\"") + c.action + "\" needs numbers \"" + x + "\" and \"" + y + "\" or a text \"" + target + "\"";
    };
    if (c.action == "click" || c.action == "down" || c.action == "up" || c.action == "move") {
        // The integer test comes first, so the range is compared only on whole numbers; 1.0 is
        // refused.
        if (a.contains("button") && (!a["button"].is_number_integer() || a["button"] < 0 || a["button"] > 2))
            return "\"button\" must be 0, 1 or 2";
        return needsPoint("x", "y", "target");
    }
    if (c.action == "drag") {
        if (auto e = needsPoint("x", "y", "target"); !e.empty()) return e;
        if (auto e = needsPoint("toX", "toY", "toTarget"); !e.empty()) return e;
        // The upper bound also limits the follow-ups one drag can leave: 10000 moves and a
        // release.
        if (a.contains("frames") && (!a["frames"].is_number_integer() || a["frames"] < 1 || a["frames"] > 10000))
            return "\"frames\" must be a whole number from 1 to 10000";
        return {};
    }
    if (c.action == "key" || c.action == "keydown" || c.action == "keyup") {
        if (!IsString(a, "key")) return "\"" + c.action + "\" needs a text \"key\"";
        // Execute dereferences the same lookup without a test, so an unknown name has to be
        // stopped here.
        if (!KeyFromName(a["key"].get<std::string>())) return "unknown key '" + a["key"].get<std::string>() + "'";
        return {};
    }
    if (c.action == "type" || c.action == "clipboard")
        return IsString(a, "text") ? std::string() : "\"" + c.action + "\" needs a text \"text\"";
    if (c.action == "dump" || c.action == "screenshot") {
        if (!IsString(a, "file") || a["file"].get<std::string>().empty())
            return "\"" + c.action + "\" needs a text \"file\"";
        return {};
    }
    return {};
}

}  // namespace

Result<std::vector<ScriptCommand>> ScriptRunner::Parse(const std::string& text) {
    std::vector<ScriptCommand> out;
    std::size_t pos = 0;
    int lineNo = 0;
    // The <= lets a last line without a newline through; pos becomes size + 1 after it, which ends
    // the loop. For "{}\n" the second pass starts at pos 3, sees an empty line and skips it.
    while (pos <= text.size()) {
        auto end = text.find('\n', pos);
        std::string line = text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        // Counted before blank lines are skipped, so messages give the line's number in the file.
        lineNo++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (Ascii::IsBlank(line, " \t")) continue;
        // With exceptions off, malformed text gives a discarded value, which is tested below.
        Json j = Json::parse(line, nullptr, false);
        auto fail = [&](const std::string& m) { return Fail("line " + std::to_string(lineNo) + ": " + m); };
        if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
        if (!IsString(j, "do")) return fail("needs a text \"do\"");
        ScriptCommand c;
        c.action = j["do"].get<std::string>();
        c.line = lineNo;
        if (!Actions().count(c.action)) return fail("unknown command '" + c.action + "'");
        // Without "at" the time stays 0 and the command runs in the first frame.
        if (j.contains("at")) {
            if (!j["at"].is_number() || !std::isfinite(j["at"].get<double>()) || j["at"].get<double>() < 0)
                return fail("\"at\" must be a number of milliseconds, 0 or more");
            c.atMs = j["at"].get<double>();
        }
        // The whole object is kept, "do" and "at" included. Moving it empties j, so the action and
        // time are read first.
        c.args = std::move(j);
        if (auto e = Check(c); !e.empty()) return fail(e);
        out.push_back(std::move(c));
    }
    // Stable, so commands with equal times keep their file order: a "down" and then an "up", both
    // at 100, stay that way round. RunDue relies on the sorting, as it stops at the first command
    // that isn't due.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.atMs < b.atMs; });
    return out;
}

Result<ScriptRunner> ScriptRunner::Load(const std::string& path) {
    auto text = Files::ReadText(path);
    if (!text) return Fail("can't read " + path);
    auto commands = Parse(*text);
    if (!commands) return Fail(path + ": " + commands.Error());
    return ScriptRunner(std::move(*commands));
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

// True only when no release or drag step is still waiting, not merely when the last command has
// started.
bool ScriptRunner::Finished() const { return next_ >= commands_.size() && followUps_.empty(); }

void ScriptRunner::Later(int framesAhead, std::function<void()> fn) {
    // RunDue has already raised frame_ when Execute calls this, so 1 means the next frame.
    followUps_.emplace_back(frame_ + framesAhead, std::move(fn));
}

void ScriptRunner::RunDue(double nowMs) {
    frame_++;
    // Follow-ups first: they complete what earlier frames began.
    std::vector<std::function<void()>> due;
    // Due follow-ups are moved out before any of them runs, so a function that calls Later can't
    // upset this iteration. They keep the order in which they were added.
    for (auto it = followUps_.begin(); it != followUps_.end();) {
        if (it->first <= frame_) {
            due.push_back(std::move(it->second));
            it = followUps_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& fn : due) fn();
    // A small tolerance keeps "at": 99 due at a 33 ms step's third frame (99.000000001 ms).
    while (next_ < commands_.size() && commands_[next_].atMs <= nowMs + 1e-6) Execute(commands_[next_++]);
}

std::optional<Vector2> ScriptRunner::Position(const ScriptCommand& c, const char* xKey, const char* yKey,
                                             const char* targetKey) {
    const Json& a = c.args;
    Vector2 topLeft;
    if (IsString(a, targetKey)) {
        std::string name = a[targetKey].get<std::string>();
        // The name is looked up when the command runs, not when the script loads, so the object
        // may appear later than the start. A failed lookup is logged and drops this command only.
        const auto& finder = FrameHooks::FindTargetHook();
        if (!finder) {
            Console::Error("script line " + std::to_string(c.line) + ": \"" + c.action +
                           "\" by target needs the UI's findTarget hook, none is registered");
            return std::nullopt;
        }
        auto p = finder(name);
        if (!p) {
            Console::Error("script line " + std::to_string(c.line) + ": no visible object named '" + name + "'");
            return std::nullopt;
        }
        topLeft = *p;
    } else {
        topLeft = {a[xKey].get<float>(), a[yKey].get<float>()};
    }
    // Script positions count down from the top and input positions up from the bottom: y 100 on a
    // screen 1080 high becomes 980.
    return Vector2{topLeft.x, static_cast<float>(Screen::Height()) - topLeft.y};
}

void ScriptRunner::Execute(const ScriptCommand& c) {
    const std::string& d = c.action;
    const Json& a = c.args;
    int button = a.contains("button") ? a["button"].get<int>() : 0;
    if (d == "click" || d == "down" || d == "up" || d == "move") {
        auto p = Position(c, "x", "y", "target");
        if (!p) return;
        // Queued before the button, so that a press or release happens at the new position.
        Input::QueueMouseMove(*p);
        if (d == "click") {
            Input::QueueMouseButton(button, true);
            Later(1, [button] { Input::QueueMouseButton(button, false); });
        } else if (d == "down") {
            Input::QueueMouseButton(button, true);
        } else if (d == "up") {
            Input::QueueMouseButton(button, false);
        }
    } else if (d == "drag") {
        auto from = Position(c, "x", "y", "target");
        auto to = Position(c, "toX", "toY", "toTarget");
        // Both ends are found before anything is queued; otherwise a missing end would leave the
        // button held down.
        if (!from || !to) return;
        int frames = a.contains("frames") ? a["frames"].get<int>() : 10;
        Input::QueueMouseMove(*from);
        Input::QueueMouseButton(0, true);
        for (int i = 1; i <= frames; i++) {
            // The fraction reaches 1 at i == frames, so the last move lands on the end point. With
            // 2 frames from x 0 to 100 the pointer is at 50 one frame after the press and at 100
            // the next, and the release follows one frame later.
            Vector2 p = *from + (*to - *from) * (static_cast<float>(i) / static_cast<float>(frames));
            Later(i, [p] { Input::QueueMouseMove(p); });
        }
        Later(frames + 1, [] { Input::QueueMouseButton(0, false); });
    } else if (d == "key" || d == "keydown" || d == "keyup") {
        KeyCode k = *KeyFromName(a["key"].get<std::string>());
        if (d != "keyup") Input::QueueKey(k, true);
        if (d == "key") Later(1, [k] { Input::QueueKey(k, false); });
        if (d == "keyup") Input::QueueKey(k, false);
    } else if (d == "type") {
        std::string text = a["text"].get<std::string>();
        // Bytes from 0x80 up are parts of multi-byte UTF-8 characters and have no key of their
        // own; they arrive only through the text queued below.
        for (unsigned char ch : text)
            if (ch < 0x80)
                if (KeyCode k = KeyForCharacter(ch); k != KeyCode::None) {
                    Input::QueueKey(k, true);
                    Input::QueueKey(k, false);
                }
        Input::QueueText(text);
    } else if (d == "clipboard") {
        Input::SetClipboardText(a["text"].get<std::string>());
    } else if (d == "pause" || d == "resume") {
        AppEvents::Pause(d == "pause");
    } else if (d == "lowmemory") {
        AppEvents::LowMemory();
    } else if (d == "offline" || d == "online") {
        Application::SetInternetReachable(d == "online");
    } else if (d == "quit") {
        Application::Quit();
    } else if (d == "dump" || d == "screenshot") {
        const auto& hook = d == "dump" ? FrameHooks::DumpHook() : FrameHooks::ScreenshotHook();
        std::string file = a["file"].get<std::string>();
        if (!hook) {
            Console::Error("script line " + std::to_string(c.line) + ": \"" + d + "\" needs the UI's " + d +
                           " hook, none is registered");
            return;
        }
        if (!hook(file)) Console::Error("script line " + std::to_string(c.line) + ": " + d + " to " + file + " failed");
    }
}

}  // namespace Engine
