/*
 * Routes a line in turn to a standard stream, the log file and the registered sinks. One
 * process-wide State holds the file, the quiet flag and the sink map, and the methods that touch
 * it take its mutex, so threads can log and reconfigure at the same time.
 */
#include "Engine/Core/Console.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace Engine {
namespace {

struct State {
    std::mutex mutex;
    std::FILE* logFile = nullptr;
    bool quiet = false;
    int nextId = 1;
    std::map<int, Console::Sink> sinks;
};

State& GetState() {
    static State* state = new State();  // lives to the very end of the process
    return *state;
}

}  // namespace

void Console::Log(std::string_view line) { Write(LogLevel::Info, line); }
void Console::Warning(std::string_view line) { Write(LogLevel::Warning, line); }
void Console::Error(std::string_view line) { Write(LogLevel::Error, line); }

void Console::Write(LogLevel level, std::string_view line) {
    auto& s = GetState();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet) {
            std::FILE* out = level == LogLevel::Info ? stdout : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
        if (s.logFile) {
            std::fwrite(line.data(), 1, line.size(), s.logFile);
            std::fputc('\n', s.logFile);
            std::fflush(s.logFile);
        }
        // The sinks are copied under the lock but called after its release, because the mutex is
        // not recursive: a sink may add or remove sinks without deadlock. A sink removed in the
        // meantime can still get this line.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, line);
}

bool Console::SetLogFile(const std::string& path) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    // The old file is closed first, so a failed open leaves no log file rather than the previous
    // one.
    if (s.logFile) {
        std::fclose(s.logFile);
        s.logFile = nullptr;
    }
    if (path.empty()) return true;
    s.logFile = std::fopen(path.c_str(), "ab");
    return s.logFile != nullptr;
}

void Console::SetQuiet(bool quiet) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.quiet = quiet;
}

int Console::AddSink(Sink sink) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Console::RemoveSink(int id) {
    auto& s = GetState();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

}  // namespace Engine
