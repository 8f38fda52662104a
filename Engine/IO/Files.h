#pragma once
// The app's file system: the persistent data folder, the read-only content folder, and whole-file
// reads and writes. Every write is atomic: a temporary file in the same folder, flushed and synced,
// then renamed into place, so a crash never leaves a torn file.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Files {

// Folders. Defaults: $XDG_DATA_HOME/korvanta (or ~/.local/share/korvanta) and the installed content/.
void SetDataPath(const std::string& path);
void SetContentPath(const std::string& path);
const std::string& DataPath();
const std::string& ContentPath();

std::string Combine(const std::string& a, const std::string& b);

bool Exists(const std::string& path);
bool DirectoryExists(const std::string& path);
bool CreateDirectory(const std::string& path);  // with its parents; true when it exists afterwards

// Whole-file reads; none when the file is missing or unreadable.
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);

// Atomic whole-file writes; false (and an error line) on failure, the old file left whole.
bool WriteText(const std::string& path, const std::string& text);
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteBytes(const std::string& path, const void* data, std::size_t size);

bool Delete(const std::string& path);
bool Copy(const std::string& from, const std::string& to);  // atomic at the destination
// Last write time; none when the file is missing.
std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path);

}  // namespace Engine::Files
