#pragma once
// The app's file system: the persistent data folder, the read-only content folder, and whole-file
// reads and writes. Every write is atomic: a temporary file in the same folder, flushed and synced,
// then renamed into place, so a crash never leaves a torn file. Written files are readable and
// writable by their owner only (0600), and a data folder the app creates is 0700, whatever the umask.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Files {

// Folders. Defaults: $XDG_DATA_HOME/korvanta (or ~/.local/share/korvanta) and the installed content/.
// An empty path restores the default. The data folder is created when it is first asked for.
void SetDataPath(const std::string& path);
void SetContentPath(const std::string& path);
const std::string& DataPath();
const std::string& ContentPath();

// Joins with one "/". `b` is always taken relative to `a`, even when it starts with "/".
std::string Combine(const std::string& a, const std::string& b);

bool Exists(const std::string& path);           // a file (anything but a folder)
bool DirectoryExists(const std::string& path);
bool CreateDirectory(const std::string& path);  // with its parents; true when it exists afterwards

// Whole-file reads; none when the file is missing or unreadable. ReadText drops a leading
// UTF-8 byte-order mark; ReadBytes returns the bytes as stored.
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
// Bytes as text, without a leading UTF-8 byte-order mark.
std::string BytesToText(const std::vector<std::uint8_t>& bytes);

// Atomic whole-file writes; false (and an error line) on failure, the old file left whole.
// A missing parent folder is created. The text is written as given (no byte-order mark added).
bool WriteText(const std::string& path, const std::string& text);
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
bool WriteBytes(const std::string& path, const void* data, std::size_t size);
// The same for secrets (every write is 0600; kept for the callers that say so).
bool WritePrivateBytes(const std::string& path, const void* data, std::size_t size);
// A folder only its owner may enter (0700), with its parents; an existing one is narrowed to 0700.
bool CreatePrivateDirectory(const std::string& path);

// True when the file is gone afterwards (also when there was none); false and an error line when
// it could not be removed.
bool Delete(const std::string& path);
bool Copy(const std::string& from, const std::string& to);  // atomic at the destination
// Removes the temporary files of `path` (beside it, of the writes' own naming) whose writer no longer
// runs, as a kill mid-write leaves them; returns how many. Writes in progress, here or in another
// running process, keep theirs.
int RemoveStaleTemps(const std::string& path);
// The same for every file of the folder.
int RemoveStaleTempsIn(const std::string& folder);
// Last write time; none when the file is missing.
std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path);

// A file written in pieces with the same guarantee: the bytes go to a temporary file beside `path`,
// Commit syncs it and renames it into place. Dropping or discarding the writer before Commit removes
// the temporary file and leaves any old file whole. Failures log an error line and close the writer.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool Open(const std::string& path, unsigned mode = 0600);  // a missing parent folder is created
    bool IsOpen() const { return fd_ >= 0; }
    bool Write(const void* data, std::size_t size);
    bool Commit();
    void Discard();
    // The error number of the last failed Open, Write or Commit; 0 when none failed.
    int LastError() const { return lastError_; }

private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    int lastError_ = 0;
};

namespace Testing {
// Makes the next atomic write fail after its temporary file is written and synced, before the
// rename, as a crash there would.
void FailNextWriteBeforeRename();
}  // namespace Testing

}  // namespace Engine::Files
