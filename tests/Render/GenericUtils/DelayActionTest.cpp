/*
 * Checks the timing rules of delayed, debounced and throttled actions. Debounce and Delay let a
 * timer post the action to the main queue, where it waits until RunDue is called. Throttle runs
 * its action within the call and drops further calls while its timer is running. The tests use
 * real timers, so they wait with a time limit, and 60 s timers stand for ones that do not end
 * during a test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Engine/Core/MainQueue.h"
#include "Render/GenericUtils/DelayAction.h"

using Engine::MainQueue;
using Render::DelayAction;

namespace {

// Waits (bounded) until a timer has posted its action to the main queue.
bool WaitForPosted() {
    // The steady clock is not moved by changes to the system time, so the limit holds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (MainQueue::PendingCount() == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class DelayActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is shared by the whole process, so actions left by another test would be
        // counted or run here. The test's own thread is then named the main one.
        MainQueue::Clear();
        MainQueue::SetMainThread();
    }
    void TearDown() override { MainQueue::Clear(); }
};

// Always asks to be used, so an action given with it has to pass through Invoke, which counts the
// call and runs the action on the spot.
struct RecordingInvoker : DelayAction::Invoker {
    bool InvokeRequired() const override { return true; }
    void Invoke(const std::function<void()>& action) override {
        ++invokes;
        action();
    }
    int invokes = 0;
};

}  // namespace

TEST_F(DelayActionTest, DebounceRunsTheFirstActionOnceOnTheMainThread) {
    DelayAction delay;
    std::vector<int> runs;
    std::thread::id ranOn;
    // The second and third calls fall into the series begun by the first and are dropped with
    // their actions. Each action records its own number, so the result {1} shows which one was
    // kept.
    for (int i = 1; i <= 3; ++i)
        delay.Debounce(5, nullptr, [&, i] {
            runs.push_back(i);
            ranOn = std::this_thread::get_id();
        });
    ASSERT_TRUE(WaitForPosted());
    EXPECT_TRUE(runs.empty());  // nothing runs on the timer's thread
    MainQueue::RunDue();
    EXPECT_EQ(runs, std::vector<int>{1});
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // A later series starts a new timer with its own action.
    delay.Delay(1, nullptr, [&] { runs.push_back(9); });
    ASSERT_TRUE(WaitForPosted());
    MainQueue::RunDue();
    EXPECT_EQ(runs, (std::vector<int>{1, 9}));
}

TEST_F(DelayActionTest, ThrottleRunsAtOnceAndDropsCallsWhileItsTimerRuns) {
    DelayAction delay;
    int runs = 0;
    // The first call runs at once and starts a 60 s timer, so the second is dropped and the count
    // stays at 1.
    delay.Throttle(60'000, nullptr, [&] { ++runs; });
    delay.Throttle(60'000, nullptr, [&] { ++runs; });
    EXPECT_EQ(runs, 1);

    DelayAction shortDelay;
    int shortRuns = 0;
    shortDelay.Throttle(1, nullptr, [&] { ++shortRuns; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Calls again every 2 ms, because the moment at which the 1 ms timer ends is not known. The
    // loop stops at the second run or after 5 s.
    while (shortRuns < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        shortDelay.Throttle(1, nullptr, [&] { ++shortRuns; });
    }
    EXPECT_EQ(shortRuns, 2);  // allowed again once the timer has gone
    // Throttled actions ran inside the calls, so nothing was posted.
    EXPECT_EQ(MainQueue::PendingCount(), 0u);
}

TEST_F(DelayActionTest, InvokerRunsTheActionWhenItIsRequired) {
    auto invoker = std::make_shared<RecordingInvoker>();
    DelayAction delay;
    int runs = 0;
    delay.Throttle(60'000, invoker, [&] { ++runs; });
    EXPECT_EQ(invoker->invokes, 1);
    // The 60 s throttle timer is still running, yet this action is accepted: the two kinds of call
    // do not block each other.
    delay.Debounce(1, invoker, [&] { ++runs; });
    ASSERT_TRUE(WaitForPosted());
    // Even with an invoker, a debounced action passes through the main queue first and reaches
    // Invoke from there.
    MainQueue::RunDue();
    EXPECT_EQ(invoker->invokes, 2);
    EXPECT_EQ(runs, 2);
}

TEST_F(DelayActionTest, DestroyingDropsPendingActions) {
    int runs = 0;
    {
        DelayAction delay;
        delay.Debounce(60'000, nullptr, [&] { ++runs; });
    }  // returns at once: the timer stops
    {
        DelayAction delay;
        delay.Debounce(1, nullptr, [&] { ++runs; });
        // Here the timer has already posted its action when the object goes away. The action is
        // still in the queue, but RunDue below must not run it.
        ASSERT_TRUE(WaitForPosted());
    }
    MainQueue::RunDue();
    EXPECT_EQ(runs, 0);
}
