/*
 * Resolves the data and content folders and does the file reading, writing and cleaning up. Writes
 * go to a temporary file beside the target: OpenTemp creates and registers it, the data is
 * written, and FinishTemp syncs it and renames it over the target, so readers see the old file or
 * the complete new one. AtomicWrite runs these steps in one call, while AtomicFileWriter spreads
 * them over Open, Write and Commit. Temporary names carry the writer's pid, which lets RemoveStale
 * tell a leftover from a write still going on. The folder paths and the list of live temporary
 * files are shared by all threads, each behind its own mutex.
 */
#include "Engine/IO/Files.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "Engine/Core/Console.h"

namespace Engine::Files {
namespace {

// The flags separate "not chosen yet" from a chosen path, so the defaults are worked out on first
// use and then kept. dataCreated spares DataPath the folder check on later calls.
struct Paths {
    std::mutex mutex;
    std::string data;
    std::string content;
    bool dataSet = false;
    bool contentSet = false;
    bool dataCreated = false;
};

Paths& GetPaths() {
    static Paths* paths = new Paths();
    return *paths;
}

// Files the app writes are its user's alone.
constexpr mode_t kFileMode = 0600;
// Folders need the execute bit for their owner to be able to enter them.
constexpr mode_t kFolderMode = 0700;

// One-shot switch for tests; FinishTemp reads and clears it in a single step.
std::atomic<bool> failBeforeRename{false};
// Keeps temporary names apart when several threads write the same path.
std::atomic<unsigned> tempCounter{0};

// Temporary files this process is writing now (any thread).
struct LiveTemps {
    std::mutex mutex;
    std::set<std::string> names;
};

LiveTemps& Live() {
    static LiveTemps* live = new LiveTemps();
    return *live;
}

// Called with true once the file exists, and with false only after it has been renamed or removed,
// so a cleanup in this process leaves a file in use alone.
void TrackTemp(const std::string& temp, bool writing) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    if (writing) live.names.insert(temp);
    else live.names.erase(temp);
}

bool IsLiveTemp(const std::string& temp) {
    auto& live = Live();
    std::lock_guard lock(live.mutex);
    return live.names.count(temp) > 0;
}

// The writer's process id of a temporary file (".NAME.tmp-PID-COUNTER") of `name`, or of any name
// when `name` is empty; 0 when the file name is not of that form.
pid_t TempWriter(const std::string& fileName, const std::string& name) {
    // For ".a.txt.tmp-123-4" and the name "a.txt", the prefix ".a.txt.tmp-" is cut off, "123-4"
    // remains and the result is 123.
    std::string rest;
    if (!name.empty()) {
        const std::string prefix = "." + name + ".tmp-";
        if (fileName.size() <= prefix.size() || fileName.compare(0, prefix.size(), prefix) != 0) return 0;
        rest = fileName.substr(prefix.size());
    } else {
        // The last mark counts, since the name itself may contain ".tmp-". A mark before position
        // 2 would leave no name between the leading dot and the mark.
        const auto mark = fileName.rfind(".tmp-");
        if (fileName.empty() || fileName[0] != '.' || mark == std::string::npos || mark < 2) return 0;
        rest = fileName.substr(mark + 5);
    }
    const auto dash = rest.find('-');
    auto digits = [](const std::string& t) {
        // Ten digits hold the largest 32-bit counter, 4294967295, and keep stoll below from
        // overflowing.
        return !t.empty() && t.size() <= 10 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (dash == std::string::npos || !digits(rest.substr(0, dash)) || !digits(rest.substr(dash + 1))) return 0;
    const long long pid = std::stoll(rest.substr(0, dash));
    // Ten digits can still exceed a pid: 4294967295 is above INT_MAX and gives 0. Zero must not
    // reach kill, where it means the caller's whole process group.
    return pid > 0 && pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only checks that the process exists. EPERM means that it does but
// belongs to another user.
bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

std::string DefaultDataPath() {
    // A relative XDG_DATA_HOME is ignored, as the result would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return Combine(xdg, "korvanta");
    if (const char* home = std::getenv("HOME"); home && *home) return Combine(home, ".local/share/korvanta");
    return Combine(std::filesystem::temp_directory_path().string(), "korvanta");
}

// For a program at /x/build/apps/tool this tries /x/build/apps/content, then /x/build/content. If
// neither is a folder, the result is "content" relative to the working directory.
std::string DefaultContentPath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Beside the program, or one level up (the build tree keeps programs in apps/).
        for (const auto& dir : {exe.parent_path(), exe.parent_path().parent_path()}) {
            auto candidate = dir / "content";
            if (std::filesystem::is_directory(candidate, ec)) return candidate.string();
        }
    }
    return "content";
}

std::string ParentOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path().string();
    // A bare file name such as "a.txt" has an empty parent, which stands for the current folder.
    return parent.empty() ? "." : parent;
}

void LogError(const char* what, const std::string& path, int err) {
    Console::Error(fmt::format("Files: cannot {0} {1}: {2}", what, path, std::strerror(err)));
}

// write may take only part of the data, so the loop moves on by what was accepted. An interrupted
// call is repeated; after any other error errno is left for the caller.
bool WriteAll(int fd, const std::uint8_t* p, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename lasts through a power loss only once the folder itself is synced. Failures are ignored
// here because the new file is already in place.
void SyncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Creates a temporary file beside `path`; -1 (and an error line) on failure.
int OpenTemp(const std::string& path, mode_t mode, std::string& temp) {
    const std::string dir = ParentOf(path);
    if (!CreateDirectory(dir)) {
        Console::Error(fmt::format("Files: cannot create the folder of {0}", path));
        return -1;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    // Kept in the target's folder because rename can't cross file systems. With pid 123 and
    // counter 4, "/d/a.txt" gives "/d/.a.txt.tmp-123-4", the form TempWriter parses.
    temp = Combine(dir, fmt::format(".{0}.tmp-{1}-{2}", name, ::getpid(), tempCounter++));
    // O_EXCL refuses a name that already exists, so a leftover file or a link is not written
    // through.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        LogError("write", path, errno);
        return -1;
    }
    ::fchmod(fd, mode);  // the umask narrows the mode at creation; the file gets exactly `mode`
    TrackTemp(temp, true);
    return fd;
}

// Syncs and closes the temporary file and renames it into place; on an earlier error `err`, or on
// one here, removes it instead. 0, or the error number.
int FinishTemp(int fd, const std::string& temp, const std::string& path, int err) {
    // Synced before the rename; otherwise a crash could leave the final name on a file whose data
    // had not reached the disk. The first error is kept, and the steps up to the rename are
    // skipped after it, but close runs in every case.
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && failBeforeRename.exchange(false)) err = EIO;
    if (!err && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err) ::unlink(temp.c_str());
    // Dropped from the list only now, when the temporary name is gone from the folder.
    TrackTemp(temp, false);
    if (err) {
        LogError("write", path, err);
        return err;
    }
    SyncFolder(ParentOf(path));
    return 0;
}

// Writes a temporary file beside `path` through `fill`, syncs it and renames it into place.
template <class Fill>
bool AtomicWrite(const std::string& path, mode_t mode, Fill&& fill) {
    std::string temp;
    int fd = OpenTemp(path, mode, temp);
    if (fd < 0) return false;
    int err = 0;
    // EIO stands in when errno is 0, since FinishTemp takes 0 as success and would rename an
    // incomplete file into place.
    if (!fill(fd)) err = errno ? errno : EIO;
    return FinishTemp(fd, temp, path, err) == 0;
}

bool WriteWithMode(const std::string& path, const void* data, std::size_t size, mode_t mode) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    return AtomicWrite(path, mode, [&](int fd) { return WriteAll(fd, p, size); });
}

}  // namespace

void SetDataPath(const std::string& path) {
    auto& p = GetPaths();
    std::lock_guard lock(p.mutex);
    p.data = path;
    // An empty path goes back to the default, which DataPath works out on its next call.
    p.dataSet = !path.empty();
    // Makes DataPath create the new folder too.
    p.dataCreated = false;
}

void SetContentPath(const std::string& path) {
    auto& p = GetPaths();
    std::lock_guard lock(p.mutex);
    p.content = path;
    p.contentSet = !path.empty();
}

const std::string& DataPath() {
    auto& p = GetPaths();
    std::lock_guard lock(p.mutex);
    if (!p.dataSet) {
        p.data = DefaultDataPath();
        p.dataSet = true;
    }
    // Runs again on each call until the folder is there, so a failed creation can succeed later.
    // After that the disk is not checked again.
    if (!p.dataCreated) {
        std::error_code ec;
        const bool made = std::filesystem::create_directories(p.data, ec);
        if (made) ::chmod(p.data.c_str(), kFolderMode);  // a folder found in place keeps its mode
        p.dataCreated = std::filesystem::is_directory(p.data, ec);
    }
    return p.data;
}

const std::string& ContentPath() {
    auto& p = GetPaths();
    std::lock_guard lock(p.mutex);
    if (!p.contentSet) {
        p.content = DefaultContentPath();
        p.contentSet = true;
    }
    return p.content;
}

// Joins with one slash and drops leading slashes of b, so b can't replace a: "/data" and "/x" give
// "/data/x". An empty a gives "x", and an empty b returns a unchanged.
std::string Combine(const std::string& a, const std::string& b) {
    std::size_t start = b.find_first_not_of('/');
    std::string_view rest = start == std::string::npos ? std::string_view() : std::string_view(b).substr(start);
    if (a.empty()) return std::string(rest);
    if (rest.empty()) return a;
    std::string out = a;
    if (out.back() != '/') out += '/';
    out += rest;
    return out;
}

// Follows symbolic links, so a link to nothing counts as absent. Anything that is not a folder
// counts as present, devices and pipes included.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectory(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Looks at the disk rather than the return value, because create_directories also reports
    // false for a folder that was already there.
    return DirectoryExists(path);
}

// Sets the mode on a folder that already existed too, unlike DataPath. Parent folders created on
// the way keep their ordinary mode.
bool CreatePrivateDirectory(const std::string& path) {
    if (!CreateDirectory(path)) return false;
    return ::chmod(path.c_str(), kFolderMode) == 0;
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Opening a folder read-only succeeds, so folders have to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // The size is only a hint to avoid regrowing; the loop reads until the end, so a file that
    // grows or reports size 0 still comes back whole.
    out.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::string BytesToText(const std::vector<std::uint8_t>& bytes) {
    std::size_t skip = 0;
    // Skips a UTF-8 byte order mark: EF BB BF 68 69 becomes "hi". Shorter input is left as it is.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) skip = 3;
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(skip), bytes.end());
}

std::optional<std::string> ReadText(const std::string& path) {
    auto bytes = ReadBytes(path);
    if (!bytes) return std::nullopt;
    return BytesToText(*bytes);
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteWithMode(path, text.data(), text.size(), kFileMode);
}

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteWithMode(path, bytes.data(), bytes.size(), kFileMode);
}

bool WriteBytes(const std::string& path, const void* data, std::size_t size) {
    return WriteWithMode(path, data, size, kFileMode);
}

// Uses the same 0600 mode as the other writers; Credentials writes its key and its encrypted file
// through it.
bool WritePrivateBytes(const std::string& path, const void* data, std::size_t size) {
    return WriteWithMode(path, data, size, kFileMode);
}

bool Delete(const std::string& path) {
    // A file that is already gone counts as deleted.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    LogError("delete", path, errno);
    return false;
}

bool Copy(const std::string& from, const std::string& to) {
    // The source is opened before AtomicWrite starts, so a missing source creates no temporary
    // file and leaves the target alone.
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        LogError("read", from, errno);
        return false;
    }
    bool readFailed = false;
    // The copy gets mode 0600 whatever the source has. A read error makes the lambda fail, which
    // removes the temporary file and keeps the old target.
    bool ok = AtomicWrite(to, kFileMode, [&](int out) {
        std::uint8_t buf[65536];
        for (;;) {
            ssize_t n = ::read(in, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                readFailed = true;
                return false;
            }
            if (n == 0) return true;
            if (!WriteAll(out, buf, static_cast<std::size_t>(n))) return false;
        }
    });
    ::close(in);
    if (readFailed) Console::Error(fmt::format("Files: cannot read {0}", from));
    return ok;
}

std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Seconds and nanoseconds are added first and then cut to the clock's own tick.
    auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(since));
}

namespace {

// Removes the temporary files in `dir` of `name` (of any name when empty) whose writer is gone.
int RemoveStale(const std::string& dir, const std::string& name) {
    const pid_t self = ::getpid();
    std::error_code ec;
    std::vector<std::string> stale;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        const pid_t writer = TempWriter(fileName, name);
        if (writer == 0 || !it->is_regular_file(ec)) continue;
        const std::string temp = Combine(dir, fileName);
        // A file with this process's pid may come from an earlier process that had the same
        // number, so the live list decides. For other pids a running process is enough to keep the
        // file.
        if (writer == self ? IsLiveTemp(temp) : ProcessRuns(writer)) continue;
        stale.push_back(temp);
    }
    int removed = 0;
    // Deleted after the scan, so the folder does not change while it is being iterated. A file
    // that vanished meanwhile is neither counted nor reported.
    for (const auto& temp : stale) {
        if (::unlink(temp.c_str()) == 0) ++removed;
        else if (errno != ENOENT) LogError("remove", temp, errno);
    }
    return removed;
}

}  // namespace

int RemoveStaleTemps(const std::string& path) {
    return RemoveStale(ParentOf(path), std::filesystem::path(path).filename().string());
}

int RemoveStaleTempsIn(const std::string& folder) { return RemoveStale(folder, ""); }

// A writer destroyed without Commit removes its temporary file and leaves the target as it was.
AtomicFileWriter::~AtomicFileWriter() { Discard(); }

bool AtomicFileWriter::Open(const std::string& path, unsigned mode) {
    // Opening again drops an unfinished earlier write.
    Discard();
    lastError_ = 0;
    fd_ = OpenTemp(path, static_cast<mode_t>(mode), temp_);
    if (fd_ < 0) lastError_ = errno ? errno : EIO;
    path_ = fd_ < 0 ? std::string() : path;
    return fd_ >= 0;
}

bool AtomicFileWriter::Write(const void* data, std::size_t size) {
    if (fd_ < 0) return false;
    if (WriteAll(fd_, static_cast<const std::uint8_t*>(data), size)) return true;
    // Saved before the error line and the cleanup, which may change errno.
    int err = errno ? errno : EIO;
    lastError_ = err;
    LogError("write", path_, err);
    ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
    // A failed write ends the attempt: fd_ is now -1, so later Write and Commit calls return false
    // until the next Open.
    TrackTemp(temp_, false);
    return false;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) return false;
    // fd_ is cleared before the call because FinishTemp closes the descriptor either way; the
    // destructor then has nothing left to close or delete.
    lastError_ = FinishTemp(std::exchange(fd_, -1), temp_, path_, 0);
    return lastError_ == 0;
}

// Does nothing when no write is open, and leaves lastError_ as it was so that the caller can still
// read it.
void AtomicFileWriter::Discard() {
    if (fd_ < 0) return;
    ::close(std::exchange(fd_, -1));
    ::unlink(temp_.c_str());
    TrackTemp(temp_, false);
}

namespace Testing {
// The next write to reach that point without an error fails with EIO, through AtomicWrite or
// Commit alike; the write after it works normally.
void FailNextWriteBeforeRename() { failBeforeRename = true; }
}  // namespace Testing

}  // namespace Engine::Files
