/*
 * Checks that the lock on a data folder admits one holder at a time, both within a process and
 * between processes made with fork, and that a refusal gives the holder's pid. One temporary
 * folder serves the whole sequence, so each step starts from the lock state that the step before
 * it left.
 */
#include "Engine/IO/DataFolderLock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/TestSupport.h"

namespace {

using Engine::DataFolderLock;

TEST(DataFolderLock, OneHolderAtATimeAndTheRefusalNamesFolderAndPid) {
    TestSupport::TempDir tmp;
    const std::string folder = tmp.Str();
    auto first = DataFolderLock::Acquire(folder);
    ASSERT_TRUE(first) << first.Error();
    EXPECT_EQ(TestSupport::ReadFile(tmp.Path() / DataFolderLock::kFileName), std::to_string(::getpid()) + "\n");

    // A second holder in this process, then one in another process: both refused while it is held.
    auto second = DataFolderLock::Acquire(folder);
    ASSERT_FALSE(second);
    EXPECT_EQ(second.Error(),
              "the data folder " + folder + " is in use by another program (pid " + std::to_string(::getpid()) + ")");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it runs neither the test framework's teardown nor the
    // destructors of objects copied by fork. Its exit status carries the answer, 1 meaning
    // refused.
    if (child == 0) ::_exit(DataFolderLock::Acquire(folder) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);

    // Released (also by a holder that ends): the next one takes it and writes its own pid.
    first->Release();
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto mine = DataFolderLock::Acquire(folder);
        ::sleep(mine ? 2 : 0);
        ::_exit(mine ? 0 : 1);
    }
    std::string refused;
    // The sleeps add up to about 1 s (200 times 5 ms), which fits within the 2 s the child keeps
    // the lock.
    for (int i = 0; i < 200 && refused.empty(); ++i) {
        ::usleep(5000);
        auto again = DataFolderLock::Acquire(folder);
        if (!again) refused = again.Error();
    }
    EXPECT_NE(refused.find("(pid " + std::to_string(holder) + ")"), std::string::npos) << refused;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(DataFolderLock::Acquire(folder)) << "the holder's end drops its lock";

    EXPECT_FALSE(DataFolderLock::Acquire((tmp.Path() / "missing").string())) << "no folder";
}

}  // namespace
