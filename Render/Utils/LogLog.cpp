#include "Render/Utils/LogLog.h"

#include <fmt/format.h>

#include <map>
#include <mutex>
#include <random>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Render/Utils/JSON.h"

namespace Render {
namespace {

struct State {
    std::mutex mutex;
    std::function<std::string()> envProvider;
    std::function<std::chrono::system_clock::time_point()> clock;
    std::map<std::string, std::string, std::less<>> filepathColor;
    std::mt19937 random{std::random_device{}()};
};

State& GetState() {
    static State* state = new State();  // outlives every static that may log on exit
    return *state;
}

long long Millisecond() {
    auto& s = GetState();
    std::function<std::chrono::system_clock::time_point()> clock;
    {
        std::lock_guard lock(s.mutex);
        clock = s.clock;
    }
    auto now = clock ? clock() : std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return ms < 0 ? ms + 1000 : ms;
}

std::string ColorFor(std::string_view callerFilePath) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    auto it = s.filepathColor.find(callerFilePath);
    if (it != s.filepathColor.end()) return it->second;
    std::uniform_int_distribution<std::size_t> pick(0, LogLog::colors.size() - 1);
    std::string color(LogLog::colors[pick(s.random)]);
    s.filepathColor.emplace(std::string(callerFilePath), color);
    return color;
}

}  // namespace

std::atomic<bool> LogLog::enableDebug{false};
namespace {
const Engine::ResetEntry kReset{"LogLog", Engine::ResetRank::kProgramState, [] { LogLog::enableDebug = false; }};
}  // namespace

const std::array<std::string_view, 76> LogLog::colors = {
    "#0033CC", "#0033FF", "#0066CC", "#0066FF", "#0099CC", "#0099FF", "#00CC00", "#00CC33",
    "#00CC66", "#00CC99", "#00CCCC", "#00CCFF", "#00FF00", "#00FF33", "#00FF66", "#00FF99",
    "#00FFCC", "#00FFFF", "#3300CC", "#3300FF", "#3333FF", "#3366FF", "#3399FF", "#33CC00",
    "#33CCFF", "#33FF00", "#33FF33", "#33FF66", "#33FF99", "#33FFCC", "#33FFFF", "#6600CC",
    "#6600FF", "#6633FF", "#66CC00", "#66FF00", "#66FF33", "#9900CC", "#9900FF", "#9933FF",
    "#99CC00", "#99FF00", "#99FF33", "#CC0000", "#CC0033", "#CC0066", "#CC0099", "#CC00CC",
    "#CC00FF", "#CC3300", "#CC33FF", "#CC6600", "#CC9900", "#CCCC00", "#CCFF00", "#CCFF33",
    "#FF0000", "#FF0033", "#FF0066", "#FF0099", "#FF00CC", "#FF00FF", "#FF3300", "#FF3333",
    "#FF3366", "#FF3399", "#FF33CC", "#FF33FF", "#FF6600", "#FF6633", "#FF9900", "#FF9933",
    "#FFCC00", "#FFCC33", "#FFFF00", "#FFFF33",
};

void LogLog::SetEnvProvider(std::function<std::string()> provider) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.envProvider = std::move(provider);
}

void LogLog::SetClock(std::function<std::chrono::system_clock::time_point()> clock) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.clock = std::move(clock);
}

void LogLog::Error(std::string_view message) {
    Engine::Console::Error(fmt::format(".{0} {1}", Millisecond(), message));
}

bool LogLog::DebugEnabled() {
    if (enableDebug) return true;
    auto& s = GetState();
    std::function<std::string()> provider;
    {
        std::lock_guard lock(s.mutex);
        provider = s.envProvider;
    }
    if (provider && provider() == "dev") enableDebug = true;
    return enableDebug;
}

void LogLog::Debug(std::string_view msg, std::string_view callerFilePath, std::string_view memberName) {
    if (!DebugEnabled()) return;
    WriteDebug(msg, callerFilePath, memberName);
}

void LogLog::WriteDebug(std::string_view msg, std::string_view callerFilePath, std::string_view memberName) {
    Engine::Console::Log(fmt::format(".{0} <color={1}>[{2}:{3}] {4}</color>", Millisecond(), ColorFor(callerFilePath),
                                     ShortPath(callerFilePath), memberName, msg));
}

std::string LogLog::ShortPath(std::string_view callerFilePath) {
    static constexpr std::string_view kRender = "Render";
    std::string out;
    std::size_t pos = 0;
    while (pos < callerFilePath.size()) {
        // ".+?Render": at least one character, then the nearest "Render".
        auto hit = callerFilePath.find(kRender, pos + 1);
        if (hit == std::string_view::npos) break;
        out += kRender;
        pos = hit + kRender.size();
    }
    out.append(callerFilePath.substr(pos));
    return out;
}

std::string LogLog::MemberName(std::string_view signature) {
    auto paren = signature.find('(');
    std::string_view head = signature.substr(0, paren);
    auto colons = head.rfind("::");
    if (colons != std::string_view::npos) head = head.substr(colons + 2);
    auto space = head.rfind(' ');
    if (space != std::string_view::npos) head = head.substr(space + 1);
    return std::string(head.empty() ? signature : head);
}

std::string LogLog::JsonText(const Engine::Json& value) { return JSON::ToText(value); }

}  // namespace Render
