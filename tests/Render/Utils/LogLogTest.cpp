/*
 * Drives the static logger and reads back what reaches the console: the millisecond prefix, the
 * debug switch, the coloured file and member tag, and the colour table under concurrent calls. The
 * fixture puts the logger's switch, environment source and clock back after a test, because they
 * are static and would carry over into the next one. The threaded test stands outside the fixture,
 * so it does its own setup and clean-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <regex>
#include <thread>

#include "Render/Utils/LogLog.h"
#include "tests/support/TestSupport.h"

using Render::LogLog;

namespace {

// 12:00:00.042 (the date does not matter, only the millisecond).
std::chrono::system_clock::time_point At(long long millisecond) {
    // The base is a whole number of seconds, so an argument from 0 to 999 alone becomes the
    // millisecond part.
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1'700'000'000'000LL + millisecond));
}

class LogLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Console::SetQuiet(true);
        LogLog::enableDebug = false;
    }
    void TearDown() override {
        LogLog::enableDebug = false;
        LogLog::SetEnvProvider(nullptr);
        LogLog::SetClock(nullptr);
        Engine::Console::SetQuiet(false);
    }
    TestSupport::ConsoleCapture capture;
};

}  // namespace

TEST_F(LogLogTest, ErrorLineCarriesTheMillisecond) {
    // The prefix is not padded with zeros: 42 ms prints as ".42" and 0 ms as ".0".
    for (auto [ms, line] : {std::pair{42, ".42 x"}, {0, ".0 x"}, {999, ".999 x"}}) {
        LogLog::SetClock([ms = ms] { return At(ms); });
        LogLog::Error("x");
        EXPECT_EQ(capture.Lines().back(), line);
    }
}

TEST_F(LogLogTest, DebugPrintsOnlyOnceEnvIsDev) {
    std::string env = "prod";
    // env is captured by reference, so the later assignments reach the logger without setting the
    // provider again. TearDown has to remove it, since the lambda refers to this local.
    LogLog::SetEnvProvider([&] { return env; });
    LogLog::Debug("hidden");
    EXPECT_TRUE(capture.Lines().empty());

    env = "dev";
    LogLog::Debug("shown");
    env = "prod";  // stays on for the rest of the run
    LogLog::Debug("still shown");
    // Both later lines are printed, because the call made under "dev" leaves enableDebug set and
    // the return to "prod" no longer counts.
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(LogLog::enableDebug);
}

TEST_F(LogLogTest, DebugLineNamesFileMemberAndColour) {
    LogLog::enableDebug = true;
    LogLog::SetClock([] { return At(42); });
    LogLog::Debug("hello", "/work/main/Render/Scenes/ZoScene.cpp", "Init");
    LogLog::Debug("again", "/work/main/Render/Scenes/ZoScene.cpp", "Init");
    ASSERT_EQ(capture.Lines().size(), 2u);
    std::smatch m;
    // Group 1 is the colour and group 2 the message, which \w+ limits to a single word.
    const std::regex line(R"(^\.42 <color=(#[0-9A-F]{6})>\[Render/Scenes/ZoScene\.cpp:Init\] (\w+)</color>$)");
    ASSERT_TRUE(std::regex_match(capture.Lines()[0], m, line)) << capture.Lines()[0];
    // Copied out because the second regex_match refills m.
    std::string colour = m[1];
    EXPECT_NE(std::find(LogLog::colors.begin(), LogLog::colors.end(), colour), LogLog::colors.end());
    ASSERT_TRUE(std::regex_match(capture.Lines()[1], m, line));
    EXPECT_EQ(m[1], colour);  // one colour per file

    // The caller's own file and member, and any value as its text.
    capture.Clear();
    // With no file or member given, the call site is used; TestBody is the method that TEST_F
    // generates around this code.
    LogLog::Debug(true);
    LogLog::Debug(1.5);
    LogLog::Debug(Engine::Json{{"a", 1}}.at("a"));
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_NE(capture.Lines()[0].find("[Render/Utils/LogLogTest.cpp:TestBody] True</color>"), std::string::npos)
        << capture.Lines()[0];
    EXPECT_NE(capture.Lines()[1].find("] 1.5</color>"), std::string::npos);
    EXPECT_NE(capture.Lines()[2].find("] 1</color>"), std::string::npos);
}

TEST_F(LogLogTest, PathAndMemberShortening) {
    EXPECT_EQ(LogLog::ShortPath("/work/main/Render/Scenes/ZoScene.cpp"), "Render/Scenes/ZoScene.cpp");
    EXPECT_EQ(LogLog::ShortPath("Render/App/App.cpp"), "Render/App/App.cpp");
    // The cut is made at "Render" even where that only begins a file name; a path without it comes
    // back whole, as the next check shows.
    EXPECT_EQ(LogLog::ShortPath("/work/main/Host/RenderScene.cpp"), "RenderScene.cpp");
    EXPECT_EQ(LogLog::ShortPath("/tmp/other.cpp"), "/tmp/other.cpp");
    EXPECT_EQ(LogLog::MemberName("void Render::ZoScene::Init(int)"), "Init");
    EXPECT_EQ(LogLog::MemberName("Render::Foo::Bar()::<lambda()>"), "Bar");
    EXPECT_EQ(LogLog::MemberName("int main()"), "main");
}

// Not in the fixture: its capture is not meant for lines from several threads.
TEST(LogLog, ColourTableIsSafeAcrossThreads) {
    Engine::Console::SetQuiet(true);
    LogLog::enableDebug = true;
    std::atomic<int> lines{0};
    int sink = Engine::Console::AddSink([&](Engine::LogLevel, std::string_view) { ++lines; });
    std::vector<std::thread> threads;
    // t * 1000 + i gives 1600 different paths (thread 7 uses 7000 to 7199), so the threads keep
    // bringing new files to the colour table at the same time.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                LogLog::Debug("m", "/src/Render/F" + std::to_string(t * 1000 + i) + ".cpp", "Run");
        });
    // Joined before the sink is removed, so that the final count includes the lines of all
    // threads.
    for (auto& th : threads) th.join();
    Engine::Console::RemoveSink(sink);
    LogLog::enableDebug = false;
    Engine::Console::SetQuiet(false);
    EXPECT_EQ(lines, 1600);
}
