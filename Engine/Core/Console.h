#pragma once
// The one console sink: info, warning and error lines, copied to the --log file.
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

class Console {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    // Copy every line to a file (appended). Empty path stops copying.
    static bool SetLogFile(const std::string& path);
    // Silence standard output/error (tests); sinks and the log file still receive lines.
    static void SetQuiet(bool quiet);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

}  // namespace Engine
