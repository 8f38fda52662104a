/*
 * Sends one line of each severity through the console in quiet mode and expects the capture and
 * the log file to hold all three in order, without any severity prefix. The process-wide settings
 * are put back before the checks.
 */
#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"

TEST(Console, SinksAndLogFileReceiveEveryLine) {
    TestSupport::TempDir dir;
    auto logPath = dir.Path() / "log.txt";
    TestSupport::ConsoleCapture capture;
    Engine::Console::SetQuiet(true);
    ASSERT_TRUE(Engine::Console::SetLogFile(logPath.string()));
    Engine::Console::Log("info line");
    Engine::Console::Warning("warning line");
    Engine::Console::Error("error line");
    Engine::Console::SetLogFile("");
    Engine::Console::SetQuiet(false);
    EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"info line", "warning line", "error line"}));
    EXPECT_EQ(TestSupport::ReadFile(logPath), "info line\nwarning line\nerror line\n");
}
