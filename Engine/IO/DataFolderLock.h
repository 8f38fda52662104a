#pragma once
// One program per data folder: an exclusive lock (flock) on the file "program.lock" in the folder,
// which holds the pid of the program that has it. The lock is held while the DataFolderLock lives and
// goes with the process however it ends (the kernel drops it); programs it starts do not inherit it.
// A second program on the same folder is refused before it reads or writes anything there.
#include <string>

#include "Engine/Core/Result.h"

namespace Engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "program.lock";

    // The lock on `folder` (an existing folder). Refused while another program holds it: the reason
    // names the folder and that program's pid.
    static Result<DataFolderLock> Acquire(const std::string& folder);

    DataFolderLock() = default;
    DataFolderLock(DataFolderLock&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    DataFolderLock& operator=(DataFolderLock&& o) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock() { Release(); }

    bool Held() const { return fd_ >= 0; }
    void Release();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Engine
