/*
 * Checks the wrappers that run a stage and turn its exception into one log line and a false
 * result. A table covers the synchronous form with its options, then a throw that the options
 * don't cover. The awaited form is driven by a completion source, which decides when the stage
 * goes on to fail.
 */
#include "Render/Utils/Stage.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Core/TaskCompletionSource.h"
#include "tests/support/TestSupport.h"

namespace {

using Render::StageLog;

// Keeps tcs by reference across the wait, so the source must outlive the task.
Engine::Task<void> FailsWhenSet(Engine::TaskCompletionSource<int>& tcs) {
    co_await tcs.GetTask();
    throw std::runtime_error("broke later");
}

TEST(StageTest, AFailureIsOneLineAndFalse) {
    struct Case {
        const char* why;
        std::function<void()> stage;
        Render::StageOptions options;
        const char* line;  // empty: the stage runs to its end
    } cases[] = {
        {"success writes nothing", [] {}, {}, ""},
        {"the exception's text after the lead", [] { throw std::runtime_error("job 2 broke"); },
         {.log = StageLog::Console}, "RunJobs failed : job 2 broke"},
        {"what isn't a std::exception, when asked", [] { throw 42; }, {.log = StageLog::Console, .anyThrow = true},
         "RunJobs failed : unknown error"},
        {"the player's log puts its millisecond first", [] { throw std::logic_error("x"); }, {}, " RunJobs failed : x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestSupport::ConsoleCapture console;
        const bool ran = Render::RunStage(Render::StageFailed("RunJobs"), c.stage, c.options);
        // An empty line marks the success case, so the result must be true exactly there.
        EXPECT_EQ(ran, *c.line == '\0');
        if (*c.line == '\0') {
            EXPECT_TRUE(console.Lines().empty());
            continue;
        }
        ASSERT_EQ(console.Lines().size(), 1u);
        const std::string& line = console.Lines()[0];
        // The player's log begins with the current millisecond, which varies, so only the leading
        // point and the end of the line are compared.
        if (c.options.log == StageLog::Console) EXPECT_EQ(line, c.line);
        else EXPECT_TRUE(line.starts_with(".") && line.ends_with(c.line)) << line;
    }
    // Otherwise it goes on to the caller, unlogged.
    TestSupport::ConsoleCapture console;
    // An int is not a std::exception and anyThrow is off by default, so it passes through.
    EXPECT_THROW(Render::RunStage("x: ", [] { throw 42; }), int);
    EXPECT_TRUE(console.Lines().empty());
}

TEST(StageTest, AnAwaitedStageThatFailsAfterAWaitIsLoggedThen) {
    TestSupport::ConsoleCapture console;
    Engine::TaskCompletionSource<int> tcs;
    auto run = Render::RunStageAsync("s1 Destroy failed : ", FailsWhenSet(tcs), {.log = StageLog::Console});
    EXPECT_FALSE(run.IsCompleted());
    EXPECT_TRUE(console.Lines().empty());
    tcs.SetResult(1);
    // SetResult resumes the waiting stage within the call, so the failure is already logged here
    // without running any frames.
    ASSERT_TRUE(run.IsCompleted());
    EXPECT_FALSE(run.Result());
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0], "s1 Destroy failed : broke later");
}

}  // namespace
