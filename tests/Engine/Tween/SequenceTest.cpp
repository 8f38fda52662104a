/*
 * Plays sequences built from tweens, waits and callback steps against a test clock, and checks
 * both the tweened values and the exact order of events. The fixture's `Move` tweens the shared
 * float `value`, while `Log` and `Record` append names to `events`, so one list shows how a
 * sequence's callbacks interleave with those of its tweens. Nothing plays until the clock moves:
 * each test builds first, then steps time and compares. Clock times are absolute within a test, so
 * a sequence made midway starts at the clock's current time, not at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Tween/TweenManager.h"
#include "tests/support/TestSupport.h"
#include "tests/Engine/Tween/TweenFixture.h"

using namespace Engine;

namespace {

using SequenceTest = TweenFixture;

// The steps fill 0 to 1 (tween), 1 to 1.5 (wait) and 1.5 to 2.5 (tween back), with the callback
// due at 1.5. A finished inner tween is not killed on its own: `first.kill` comes after
// `seq.complete`, just before the sequence's own kill. The second tween is not recorded, so it
// leaves no events.
TEST_F(SequenceTest, PlaysTweensWaitsAndCallbacksInOrder) {
    auto seq = manager.NewSequence();
    auto first = Move(10, 1);
    Record(*first, "first");
    seq->Append(first).AppendInterval(0.5).AppendCallback(Log("step")).Append(Move(0, 1));
    Record(*seq, "seq");
    EXPECT_DOUBLE_EQ(seq->Duration(), 2.5);
    EXPECT_TRUE(events.empty());
    clock.Expect({{0, 0}, {0.5, 5}, {1.0, 10}, {1.25, 10}}, Value());
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "first.start", "first.complete"}));
    clock.Expect({{1.5, 10}, {2.0, 5}, {2.5, 0}}, Value());
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "first.start", "first.complete", "step",
                                                "seq.complete", "first.kill", "seq.kill"}));
    EXPECT_FALSE(seq->IsActive());
    EXPECT_FALSE(first->IsActive());
}

// `Join` starts its tween together with the appended one, so the length is that of the longer
// tween, 2 rather than 1 + 2. At 0.5 the joined tween is a quarter through: 4 * 0.5 / 2 = 1. The
// inserted tween runs from 0.5 to 1 with the default ease, so just its two end values are checked.
TEST_F(SequenceTest, JoinAndInsertPlaceTweensTogether) {
    float other = 0, third = 0;
    auto seq = manager.NewSequence();
    auto joined = manager.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 4, 2);
    joined->SetEase(Ease::Linear);
    seq->Append(Move(10, 1)).Join(joined);
    seq->Insert(0.5, manager.To<float>([&] { return third; }, [&](const float& v) { third = v; }, 1, 0.5f));
    seq->InsertCallback(0.25, Log("quarter"));
    EXPECT_DOUBLE_EQ(seq->Duration(), 2);
    clock.To(0);
    clock.To(0.5);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(third, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"quarter"}));
    clock.To(1.0);
    EXPECT_EQ(third, 1);
    clock.To(2.0);
    EXPECT_EQ(other, 4);
    EXPECT_FALSE(seq->IsActive());
}

TEST_F(SequenceTest, StartDelayIsWaitedAtEveryLoopCycle) {
    // A wait of `delay` before a callback, looped: the shape of a deferred job.
    struct Case {
        float delay;
        int loops;
        std::vector<std::pair<double, int>> runsAt;  // (time, runs so far)
    };
    // With delay 1 and 3 loops the callback is due at 1, 2 and 3, and the row at 5 shows that no
    // fourth run follows. An endless sequence without length must stop after one cycle per update,
    // as otherwise its first update would never return.
    const Case cases[] = {
        {1, 3, {{0.5, 0}, {1.0, 1}, {1.5, 1}, {2.0, 2}, {3.0, 3}, {5.0, 3}}},
        {0.1f, 1, {{0.05, 0}, {0.1, 1}, {1.0, 1}}},
        {0, 3, {{0, 3}, {1, 3}}},    // no length: every cycle in the first update
        {0, -1, {{0, 1}, {0, 2}, {0.5, 3}}},  // no length, endless: one cycle per update
        {0, 1, {{0, 1}, {1, 1}}},    // runs at the first update, not when made
    };
    for (const auto& c : cases) {
        // A manager and clock for each case keep the times starting at 0; the fixture's own pair
        // is not used here.
        TweenManager m;
        TweenClock k(m);
        int runs = 0;
        auto seq = m.NewSequence();
        seq->AppendCallback([&] { ++runs; });
        seq->SetDelay(c.delay).SetLoops(c.loops);
        EXPECT_EQ(runs, 0);
        for (const auto& [time, expected] : c.runsAt) {
            k.To(time);
            EXPECT_EQ(runs, expected) << "delay " << c.delay << " loops " << c.loops << " at " << time;
        }
        // The finite cases have ended by their last row, so only a negative loop count leaves the
        // sequence active.
        EXPECT_EQ(seq->IsActive(), c.loops < 0);
    }
}

// The single update of 10 s covers all five cycles, which end at 5 s, and the remaining time
// starts nothing more. The start and completion callbacks belong to the whole run, so they appear
// once, not once per cycle.
TEST_F(SequenceTest, OneLongUpdateRunsEveryCycleOnce) {
    int runs = 0;
    auto seq = manager.NewSequence();
    seq->AppendCallback([&] { ++runs; });
    seq->SetDelay(1).SetLoops(5);
    Record(*seq, "seq");
    clock.To(10);
    EXPECT_EQ(runs, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "seq.complete", "seq.kill"}));
}

// The delay counts as part of playing even with no steps to follow it. `seq.start` is held back
// until the delay is over, so at 0.4 the log is still empty.
TEST_F(SequenceTest, AnEmptySequenceWithADelayWaitsThenCompletes) {
    auto seq = manager.NewSequence();
    seq->SetDelay(0.5f);
    Record(*seq, "seq");
    clock.To(0.4);
    EXPECT_TRUE(events.empty());
    clock.To(0.5);
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "seq.complete", "seq.kill"}));
}

// A cycle lasts 0.5 + 1 + 0.5 = 2 s. The delay stays at the front of the backward cycle instead of
// being mirrored to its end, so the tween runs back from 3 to 4. Halfway either way, at 1.0 and at
// 3.5, InQuad gives 10 * 0.5 * 0.5 = 2.5.
TEST_F(SequenceTest, YoyoPlaysBackCyclesInReverseWithTheTweensEase) {
    auto seq = manager.NewSequence();
    seq->Append(Move(10, 1, Ease::InQuad)).AppendInterval(0.5);
    seq->SetLoops(2, LoopType::Yoyo).SetDelay(0.5f);
    Record(*seq, "seq");
    // Forward cycle: wait 0.5, tween 1, pause 0.5. Backward: wait 0.5, pause 0.5, tween back.
    clock.Expect({{0.5, 0}, {1.0, 2.5f}, {1.5, 10}, {2.0, 10}, {2.5, 10}, {3.0, 10}, {3.5, 2.5f}, {4.0, 0}},
                 Value());
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "seq.complete", "seq.kill"}));
}

// Inside a looping sequence the tween completes once per cycle but starts and is killed once. The
// update from 1.5 to 2.75 crosses the cycle end at 2, and the value is then 0.75 into the third
// cycle, 7.5.
TEST_F(SequenceTest, RestartLoopsReplayTheirTweensFromTheStart) {
    auto seq = manager.NewSequence();
    auto move = Move(10, 1);
    Record(*move, "move");
    seq->Append(move).SetLoops(3);
    clock.Expect({{0.5, 5}, {1.5, 5}, {2.75, 7.5f}, {3.0, 10}}, Value());
    EXPECT_EQ(events, (std::vector<std::string>{"move.start", "move.complete", "move.complete", "move.complete",
                                                "move.kill"}));
}

// The callback sits at 1 in a cycle of 2 s. Played backwards it is met again 1 s into the second
// cycle, at 3.0, so the count stays 1 at 2.75 and stays 2 up to the end at 4.0.
TEST_F(SequenceTest, CallbackStepsRunOncePerCycleInEitherDirection) {
    auto seq = manager.NewSequence();
    seq->AppendInterval(1).AppendCallback(Log("middle")).AppendInterval(1);
    seq->SetLoops(2, LoopType::Yoyo);
    clock.To(0.75);
    EXPECT_TRUE(events.empty());
    clock.To(1.0);
    EXPECT_EQ(events.size(), 1u);
    clock.To(2.75);
    EXPECT_EQ(events.size(), 1u);
    clock.To(3.0);
    EXPECT_EQ(events.size(), 2u);
    clock.To(4.0);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SequenceTest, CompleteJumpsTweensToTheirEndsWithoutRunningCallbackSteps) {
    float other = 0;
    auto seq = manager.NewSequence();
    auto a = Move(10, 1);
    auto b = manager.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 5, 1);
    Record(*a, "a");
    Record(*b, "b");
    // When `Complete` is called at 0.5, `a` is halfway and `b` has not begun. `b` still reports
    // its start before its completion, while neither "step" nor "last" is logged.
    seq->Append(a).AppendCallback(Log("step")).Append(b).AppendCallback(Log("last"));
    Record(*seq, "seq");
    clock.To(0.5);
    seq->Complete();
    EXPECT_EQ(value, 10);
    EXPECT_EQ(other, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "a.start", "a.complete", "b.start", "b.complete",
                                                "seq.complete", "a.kill", "b.kill", "seq.kill"}));

    // A yoyo sequence completes back at its start.
    value = 0;
    auto yoyo = manager.NewSequence();
    yoyo->Append(Move(8, 1)).SetLoops(-1, LoopType::Yoyo);
    // The clock already stands at 0.5, so this plays 1 s: the forward cycle has just ended at 8,
    // and `Complete` has to bring the value back to 0.
    clock.To(1.5);
    yoyo->Complete();
    EXPECT_EQ(value, 0);
}

TEST_F(SequenceTest, CompletingAWaitThatStartsTheRealSequence) {
    // A delayed effect: a wait whose completion starts the tween sequence, completed at once
    // when the wait itself is completed early.
    std::shared_ptr<Sequence> started;
    auto wait = manager.NewSequence();
    wait->SetDelay(0.5f);
    wait->OnComplete([&] {
        started = manager.NewSequence();
        started->Append(Move(4, 1));
        started->OnComplete(Log("effect.complete"));
        started->Complete();
    });
    // At 0.2 the wait has 0.3 s left. Completing it runs the callback inside the call, where the
    // new sequence is made and completed too, so `value` is 4 with no further update.
    clock.To(0.2);
    wait->Complete();
    ASSERT_TRUE(started);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"effect.complete"}));
    EXPECT_FALSE(wait->IsActive());
}

// The timer runs its step at 1 and 2. `Restart` begins a new run, hence the second `timer.start`,
// and `Kill(true)` reports completion before the kill but does not run the callback step again.
TEST_F(SequenceTest, RestartThenKillWithCompletionRunsNoMoreSteps) {
    int runs = 0;
    auto timer = manager.NewSequence();
    timer->AppendCallback([&] { ++runs; });
    timer->SetDelay(1).SetLoops(-1);
    Record(*timer, "timer");
    clock.To(2.5);
    EXPECT_EQ(runs, 2);
    timer->Restart();
    timer->Kill(true);
    clock.To(5);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(timer->IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"timer.start", "timer.start", "timer.complete", "timer.kill"}));
}

TEST_F(SequenceTest, KillingFromInsideACallbackStepIsSafe) {
    // The step kills its own sequence: later steps do not run.
    auto seq = manager.NewSequence();
    // The lambda captures `seq` by reference, so the sequence does not own a pointer to itself
    // through its step. A plain `Kill` reports no completion, which is why `seq.complete` is
    // absent from the log.
    seq->AppendCallback(Log("a"))
        .AppendCallback([&] {
            events.push_back("b");
            seq->Kill();
        })
        .AppendCallback(Log("c"))
        .Append(Move(10, 1));
    Record(*seq, "seq");
    clock.To(0);
    clock.To(2);
    EXPECT_EQ(events, (std::vector<std::string>{"seq.start", "a", "b", "seq.kill"}));
    EXPECT_EQ(value, 0);

    // The step restarts and kills its own endless timer, as a scene teardown run by a job does.
    events.clear();
    int runs = 0;
    auto timer = manager.NewSequence();
    // Restarting inside a running step must not run that step again within the same update, or the
    // step would recurse into itself. `Kill(true)` then ends the endless timer, so the later
    // update at 4 finds nothing to run.
    timer->AppendCallback([&] {
        ++runs;
        timer->Restart();
        timer->Kill(true);
    });
    timer->SetLoops(-1);
    Record(*timer, "timer");
    clock.To(3);
    clock.To(4);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"timer.start", "timer.start", "timer.complete", "timer.kill"}));
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(SequenceTest, StepsCannotBeAddedOnceItPlays) {
    // The capture has to exist before the refused calls, since their messages are checked at the
    // end. A refused call leaves the step count unchanged: 1 for `seq`, 0 for `other`.
    TestSupport::ConsoleCapture console;
    auto seq = manager.NewSequence();
    auto inner = Move(1, 1);
    seq->Append(inner);
    auto other = manager.NewSequence();
    other->Append(inner);  // already in a sequence
    other->Append(other);  // itself
    clock.To(0.1);
    seq->AppendCallback(Log("late"));
    EXPECT_EQ(seq->StepCount(), 1u);
    EXPECT_EQ(other->StepCount(), 0u);
    EXPECT_TRUE(console.Contains("Sequence.AppendCallback ignored: the sequence has already played"));
    EXPECT_TRUE(console.Contains("Sequence.Append ignored: the tween is already in a sequence"));
    EXPECT_TRUE(console.Contains("Sequence.Append ignored: a sequence cannot hold itself"));
}

}  // namespace
