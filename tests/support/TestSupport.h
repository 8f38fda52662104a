#pragma once
// Small helpers shared by the unit tests.
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/Console.h"

namespace TestSupport {

// A fresh folder under the system temp folder, removed when the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::string Str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

// Collects every console line written while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& text) const;
    void Clear() { lines_.clear(); }

private:
    int sink_ = 0;
    std::vector<std::string> lines_;
};

// The source tree (for fixtures under tests/) and the build tree.
std::filesystem::path SourceDir();
std::filesystem::path BuildDir();

std::string ReadFile(const std::filesystem::path& p);
void WriteFile(const std::filesystem::path& p, const std::string& text);

}  // namespace TestSupport
