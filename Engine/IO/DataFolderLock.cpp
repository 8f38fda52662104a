/*
 * Claims a data folder by locking a file in it and writing this process's pid there for others to
 * report. Acquire opens, locks and only then writes, so a refused program leaves the holder's text
 * alone. The open descriptor is the lock, and moving the object moves that ownership.
 */
#include "Engine/IO/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "Engine/IO/Files.h"

namespace Engine {
namespace {

// The holder's pid as its file gives it; it writes it just after it takes the lock, so an empty
// file is read again for a moment.
std::string HolderPid(int fd) {
    // Tries 20 times, 10 ms apart, so a refusal takes about 0.2 seconds at most before it says
    // "unknown". pread starts at offset 0 each time.
    for (int attempt = 0; attempt < 20; ++attempt) {
        char buffer[32] = {};
        const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
        std::string_view text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos) return std::string(text);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "unknown";
}

}  // namespace

Result<DataFolderLock> DataFolderLock::Acquire(const std::string& folder) {
    const std::string path = Files::Combine(folder, kFileName);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(fmt::format("can't open the lock file {}: {}", path, std::strerror(errno)));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because HolderPid and close may change errno.
        const int error = errno;
        std::string reason = error == EWOULDBLOCK
                                 ? fmt::format("the data folder {} is in use by another program (pid {})", folder,
                                               HolderPid(fd))
                                 : fmt::format("can't lock the data folder {}: {}", folder, std::strerror(error));
        ::close(fd);
        return Fail(std::move(reason));
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied first, as a shorter pid would leave old digits behind: "99\n" over "12345\n" would
    // read "99\n45\n".
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
        const int error = errno;
        ::close(fd);
        return Fail(fmt::format("can't write the lock file {}: {}", path, std::strerror(error)));
    }
    return DataFolderLock(fd);
}

// Drops the lock held so far, then takes the other's descriptor. The source is set to -1 so that
// two objects do not close the same number.
DataFolderLock& DataFolderLock::operator=(DataFolderLock&& o) noexcept {
    if (this != &o) {
        Release();
        fd_ = o.fd_;
        o.fd_ = -1;
    }
    return *this;
}

// Can be called again without effect. The file and its pid text stay on disk; the lock, not the
// file's presence, marks the folder as in use.
void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor drops the lock
    fd_ = -1;
}

}  // namespace Engine
