/*
 * Gives tests temporary folders, captured console output, the locations of the source and build
 * trees, and whole-file reads and writes. The folder and the capture are tied to object lifetime:
 * their destructors remove the folder and the console sink.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <unistd.h>

namespace TestSupport {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The process id separates tests running in parallel, the counter separates objects within one
    // process.
    auto name = "korv-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(rd());
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

ConsoleCapture::ConsoleCapture() {
    // The sink holds this, so it must be removed before lines_ is destroyed.
    sink_ = Engine::Console::AddSink([this](Engine::LogLevel, std::string_view line) {
        lines_.emplace_back(line);
    });
}

ConsoleCapture::~ConsoleCapture() { Engine::Console::RemoveSink(sink_); }

bool ConsoleCapture::Contains(const std::string& text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

std::filesystem::path SourceDir() {
    // The environment overrides the path compiled in.
    if (const char* s = std::getenv("KORV_SOURCE_DIR")) return s;
    return KORV_SOURCE_DIR_DEFAULT;
}

std::filesystem::path BuildDir() {
    if (const char* s = std::getenv("KORV_BUILD_DIR")) return s;
    return KORV_BUILD_DIR_DEFAULT;
}

std::string ReadFile(const std::filesystem::path& p) {
    // Binary mode keeps line endings and bytes as they are; a file that cannot be opened reads as
    // "".
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::filesystem::path& p, const std::string& text) {
    // A bare file name has no parent to create.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace TestSupport
