/*
 * Forks a program with its standard output on a pipe, hands that output back line by line, and
 * ends the program when the object is destroyed. The constructor keeps the process id and the
 * pipe's read end, WaitForLine collects what arrives in a buffer that lasts between calls, and the
 * destructor signals and reaps the process.
 */
#include "tests/support/ChildProcess.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace NetTest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::string& workDir) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the new program; the dup2 copy on standard output
    // lacks the flag and survives exec.
    if (argv.empty() || ::pipe2(fds, O_CLOEXEC) != 0) return;
    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, STDIN_FILENO);
        // _exit skips the exit handlers and stdio buffers inherited from the test process. The
        // exit closes the pipe, so WaitForLine then returns "".
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0) ::_exit(127);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    pid_ = pid;
    out_ = fds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        // A bounded wait, then the hard way.
        for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(10000);
        // Zero means the child is still running after about 2 s (200 waits of 10 ms). A child
        // already reaped gives -1, so its id is not signalled again.
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    if (out_ >= 0) ::close(out_);
}

std::string ChildProcess::WaitForLine(const std::string& prefix, int timeoutMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t start = 0, nl;
        while ((nl = buffer_.find('\n', start)) != std::string::npos) {
            std::string line = buffer_.substr(start, nl - start);
            start = nl + 1;
            if (line.rfind(prefix, 0) == 0) {
                // Drops the matched line and everything before it; later lines stay for the next
                // call.
                buffer_.erase(0, start);
                return line;
            }
        }
        // Only an unfinished last line remains, to be completed by the next read.
        buffer_.erase(0, start);
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (out_ < 0 || left.count() <= 0) return {};
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
        char buf[1024];
        ssize_t n = ::read(out_, buf, sizeof buf);
        if (n <= 0) return {};
        buffer_.append(buf, static_cast<std::size_t>(n));
    }
}

bool HasProgram(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace NetTest
