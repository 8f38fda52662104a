#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Async.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "tests/support/TestSupport.h"

namespace {

using Engine::Task;

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetAll();
        Engine::Time::SetFixedStep(10);
    }
    void TearDown() override {
        Engine::Routines::Collect();
        Engine::ResetAll();
    }
    // One frame of the clock and the queue phase.
    static void Frame() {
        Engine::Time::BeginFrame();
        Engine::MainQueue::RunDue();
    }
};

Task<int> Immediate(std::vector<std::string>& log) {
    log.push_back("body");
    co_return 7;
}

Task<int> WaitFor(Engine::TaskCompletionSource<int>& tcs, std::vector<std::string>& log) {
    log.push_back("before");
    int v = co_await tcs.GetTask();
    log.push_back("after " + std::to_string(v));
    co_return v * 2;
}

Task<void> Throws() {
    co_await Engine::Delay(0);
    throw std::runtime_error("boom");
}

TEST_F(TaskTest, StartsEagerlyAndResumesItsAwaiterInline) {
    std::vector<std::string> log;
    auto t = Immediate(log);
    EXPECT_EQ(log, std::vector<std::string>{"body"});  // ran during the call
    ASSERT_TRUE(t.IsCompleted());
    EXPECT_EQ(t.Result(), 7);

    log.clear();
    Engine::TaskCompletionSource<int> tcs;
    auto w = WaitFor(tcs, log);
    EXPECT_EQ(log, std::vector<std::string>{"before"});
    EXPECT_FALSE(w.IsCompleted());
    tcs.SetResult(21);
    // Resumed inside SetResult, not in a later queue phase.
    EXPECT_EQ(log, (std::vector<std::string>{"before", "after 21"}));
    ASSERT_TRUE(w.IsCompleted());
    EXPECT_EQ(w.Result(), 42);
    EXPECT_FALSE(tcs.TrySetResult(1));
}

TEST_F(TaskTest, ExceptionIsRethrownAtCoAwait) {
    std::string caught;
    auto outer = [&]() -> Task<void> {
        try {
            co_await Throws();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    TestSupport::ConsoleCapture console;
    auto t = outer();
    Frame();
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_FALSE(t.IsFaulted());
    EXPECT_EQ(caught, "boom");
    EXPECT_FALSE(console.Contains("Unobserved"));  // awaited: nothing logged

    Engine::TaskCompletionSource<int> tcs;
    std::vector<std::string> log;
    auto w = WaitFor(tcs, log);
    tcs.SetException(std::make_exception_ptr(std::logic_error("failed source")));
    EXPECT_TRUE(w.IsFaulted());
    EXPECT_THROW(w.Result(), std::logic_error);
}

TEST_F(TaskTest, UnawaitedTaskLogsItsExceptionAndNeverTerminates) {
    TestSupport::ConsoleCapture console;
    Throws().Detach();  // fire and forget: fails later, in the queue phase
    EXPECT_FALSE(console.Contains("boom"));
    Frame();
    EXPECT_TRUE(console.Contains("Unobserved task exception: boom"));

    console.Clear();
    {
        auto fails = []() -> Task<int> {
            throw std::runtime_error("dropped unseen");
            co_return 1;
        };
        auto t = fails();
        EXPECT_TRUE(t.IsFaulted());
    }  // dropped without anyone looking at it
    EXPECT_TRUE(console.Contains("Unobserved task exception: dropped unseen"));
}

TEST_F(TaskTest, DelayRunsOnTheFixedClockAndNeverInline) {
    struct Case {
        double ms;
        int frame;  // the first frame (10 ms each) whose queue phase resumes the wait
    };
    for (Case c : {Case{0, 1}, Case{-5, 1}, Case{10, 1}, Case{25, 3}, Case{30, 3}, Case{31, 4}}) {
        SetUp();
        int resumedAt = 0;
        auto wait = [&]() -> Task<void> {
            co_await Engine::Delay(c.ms);
            resumedAt = static_cast<int>(Engine::Time::FrameCount());
        };
        auto t = wait();
        EXPECT_EQ(resumedAt, 0) << c.ms;  // a delay of 0 still waits for the queue phase
        for (int i = 0; i < 6 && !t.IsCompleted(); i++) Frame();
        EXPECT_EQ(resumedAt, c.frame) << "delay " << c.ms;
    }
}

TEST_F(TaskTest, ScaledWaitsFollowTheTimeScaleAndWorkersMayPost) {
    Engine::Time::SetTimeScale(0.5f);
    int scaledAt = 0, realAt = 0;
    auto scaled = [&]() -> Task<void> {
        co_await Engine::WaitForSeconds(0.02);
        scaledAt = static_cast<int>(Engine::Time::FrameCount());
    };
    auto real = [&]() -> Task<void> {
        co_await Engine::WaitForSecondsRealtime(0.02);
        realAt = static_cast<int>(Engine::Time::FrameCount());
    };
    auto a = scaled();
    auto b = real();
    for (int i = 0; i < 5; i++) Frame();
    EXPECT_EQ(realAt, 2);
    EXPECT_EQ(scaledAt, 4);  // 20 ms of scaled time at half speed

    bool ran = false;
    std::thread worker([&] { Engine::Post([&] { ran = true; }); });
    worker.join();
    EXPECT_FALSE(ran);
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(TaskTest, NextFrameAndPostedWorkRunOldestFirst) {
    std::vector<std::string> log;
    Frame();  // frame 1
    Engine::MainQueue::AddTimer(0.005, [&] { log.push_back("timer 5ms"); });  // due at 15 ms
    Engine::Post([&] { log.push_back("post"); });
    auto nextFrame = [&]() -> Task<void> {
        co_await Engine::NextFrame();
        log.push_back("next frame " + std::to_string(Engine::Time::FrameCount()));
    };
    auto t = nextFrame();
    Engine::MainQueue::AddTimer(0, [&] {
        log.push_back("timer 0");
        Engine::Post([&] { log.push_back("posted from the phase"); });
    });
    Frame();  // frame 2, t = 20 ms: by the time each became due, then by arrival
    EXPECT_EQ(log, (std::vector<std::string>{"post", "next frame 2", "timer 0", "timer 5ms"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"posted from the phase"});
}

TEST_F(TaskTest, StoppedRoutineNeverResumesAndFreesItsFrames) {
    struct Tracker {
        int* count;
        ~Tracker() { ++*count; }
    };
    int steps = 0, freed = 0;
    auto inner = [&]() -> Task<void> {
        Tracker t{&freed};
        for (;;) {
            co_await Engine::Delay(10);
            steps++;
        }
    };
    auto state = Engine::Routines::Start([&]() -> Task<void> {
        Tracker t{&freed};
        co_await inner();
    });
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);
    Engine::Routine(state).Stop();
    Frame();  // the timer is due, but the routine is stopped
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(freed, 0);  // frames live until collected
    Engine::Routines::Collect();
    EXPECT_EQ(freed, 2);  // both frames, outer and inner, were destroyed
    Frame();
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(Engine::Routines::RunningCount(), 0u);
}

TEST_F(TaskTest, DetachedTaskStartedInARoutineOutlivesTheRoutine) {
    bool done = false;
    auto background = [&]() -> Task<void> {
        co_await Engine::Delay(20);
        done = true;
    };
    auto state = Engine::Routines::Start([&]() -> Task<void> {
        background().Detach();
        co_await Engine::Delay(1000);
    });
    Engine::Routines::Stop(state);
    Engine::Routines::Collect();
    Frame();
    Frame();
    EXPECT_TRUE(done);
}

// Shutdown and reset clear the queue: what waited on a dropped timer or frame wait can never resume,
// so its frames go (a detached chain at once, an owned one when its owner drops it) and a routine stops.
TEST_F(TaskTest, ClearingTheQueueEndsTheTasksWaitingOnIt) {
    struct Tracker {
        int* count;
        ~Tracker() {
            ++*count;
            Engine::MainQueue::Post([] {});  // destructors that queue work are cleared too
        }
    };
    int freed = 0, resumed = 0;
    auto leaf = [&](bool nextFrame) -> Task<void> {
        Tracker t{&freed};
        if (nextFrame) co_await Engine::NextFrame();
        else co_await Engine::Delay(50);
        resumed++;
    };
    auto outer = [&](bool nextFrame) -> Task<void> {
        Tracker t{&freed};
        co_await leaf(nextFrame);
        resumed++;
    };

    outer(false).Detach();
    outer(true).Detach();
    Task<void> held = outer(false);
    auto waiting = Engine::Routines::Start([&]() -> Task<void> { co_await outer(false); });
    // A routine waiting elsewhere runs on; the task it holds can never finish.
    Engine::TaskCompletionSource<int> signal;
    auto holding = Engine::Routines::Start([&]() -> Task<void> {
        Task<void> mine = outer(false);
        co_await signal.GetTask();
        resumed += 100;
    });
    EXPECT_EQ(freed, 0);

    Engine::MainQueue::Clear();
    EXPECT_EQ(freed, 4);  // both detached chains, outer and leaf frames
    EXPECT_EQ(Engine::MainQueue::PendingCount(), 0u);
    EXPECT_FALSE(Engine::Routine(waiting).IsRunning());
    EXPECT_TRUE(Engine::Routine(holding).IsRunning());
    EXPECT_FALSE(held.IsCompleted());

    held = Task<void>();  // its owner lets go: the awaited leaf goes with it instead of running on alone
    EXPECT_EQ(freed, 6);
    Engine::Routines::Collect();
    EXPECT_EQ(freed, 8);
    signal.SetResult(1);
    EXPECT_EQ(resumed, 100);
    EXPECT_EQ(freed, 10);  // the holding routine ended and dropped its task
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(resumed, 100);
}

TEST_F(TaskTest, RoutineExceptionIsLoggedWithItsName) {
    TestSupport::ConsoleCapture console;
    Engine::Routines::Start(
        []() -> Task<void> {
            co_await Engine::NextFrame();
            throw std::runtime_error("bad step");
        },
        "Loader");
    Frame();
    Frame();
    EXPECT_TRUE(console.Contains("Routine Loader failed: bad step"));
}

}  // namespace
