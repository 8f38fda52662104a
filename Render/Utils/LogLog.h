#pragma once
// The log: error lines always, debug lines (with the caller's source file and member) only under
// debug logging, which turns on for good once the app's env reads "dev".
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Invariant.h"
#include "Engine/Core/Json.h"

namespace Render {

struct LogLog {
    static std::atomic<bool> enableDebug;
    // Colours drawn for source files.
    static const std::array<std::string_view, 76> colors;

    // Where the app's env setting is read (the app sets it; unset reads as "").
    static void SetEnvProvider(std::function<std::string()> provider);
    // The wall clock the lines read their millisecond from (tests); null restores the real one.
    static void SetClock(std::function<std::chrono::system_clock::time_point()> clock);

    // ".{ms} {message}" as a console error.
    static void Error(std::string_view message);

    // ".{ms} <color={colour}>[{file}:{member}] {message}</color>" as a console info line.
    // The caller's file and function come from the compiler builtins (every compiler we build with has
    // them; std::source_location is missing from some library and compiler pairs).
    template <typename T>
    static void Debug(const T& msg, const char* callerFile = __builtin_FILE(),
                      const char* callerFunction = __builtin_FUNCTION()) {
        if (!DebugEnabled()) return;
        WriteDebug(Text(msg), callerFile, MemberName(callerFunction));
    }
    static void Debug(std::string_view msg, std::string_view callerFilePath, std::string_view memberName);

    // The bare member name of a compiler function signature ("void A::B::Init(int)" -> "Init").
    static std::string MemberName(std::string_view functionSignature);
    // The path from its "Render" folder on (every shortest run ending in "Render" becomes "Render").
    static std::string ShortPath(std::string_view callerFilePath);

    // The text a logged value is written as.
    template <typename T>
    static std::string Text(const T& value) {
        if constexpr (std::is_same_v<T, bool>) return Engine::Invariant::FormatBool(value);
        else if constexpr (std::is_integral_v<T>) return Engine::Invariant::FormatInt(static_cast<long long>(value));
        else if constexpr (std::is_same_v<T, float>) return Engine::Invariant::FormatFloat(value);
        else if constexpr (std::is_floating_point_v<T>) return Engine::Invariant::FormatDouble(static_cast<double>(value));
        else if constexpr (std::is_same_v<T, Engine::Json>) return JsonText(value);
        else if constexpr (std::is_convertible_v<const T&, std::string_view>) return std::string(std::string_view(value));
        else static_assert(std::is_same_v<T, void>, "no text form for this type");
    }

private:
    static bool DebugEnabled();
    static void WriteDebug(std::string_view msg, std::string_view callerFilePath, std::string_view memberName);
    static std::string JsonText(const Engine::Json& value);
};

}  // namespace Render
