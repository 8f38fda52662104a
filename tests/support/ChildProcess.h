#pragma once
// A helper program started by a test (a local server), stopped by its own process id.
#include <string>
#include <sys/types.h>
#include <vector>

namespace NetTest {

class ChildProcess {
public:
    // Starts `argv` (argv[0] searched on PATH) with standard output on a pipe and standard input
    // closed. Started() is false when it could not be run.
    ChildProcess(const std::vector<std::string>& argv, const std::string& workDir = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The first output line that starts with `prefix`, read for at most `timeoutMs`; "" when none.
    std::string WaitForLine(const std::string& prefix, int timeoutMs);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

// Whether a program is on PATH.
bool HasProgram(const std::string& name);

}  // namespace NetTest
