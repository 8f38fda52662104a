/*
 * Covers single value tweens: when start values are read, how delay, loops and easing combine, and
 * what completing, killing, pausing and restarting do to the value and the callbacks. Most checks
 * go through the fixture, which steps the manager's clock to absolute times and compares `value`,
 * then compares the `events` log. Tweens made later in a test begin at the clock's current time
 * and at whatever `value` holds by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Tween/TweenManager.h"
#include "tests/Engine/Tween/TweenFixture.h"

using namespace Engine;

namespace {

using ValueTweenTest = TweenFixture;

TEST_F(ValueTweenTest, PlaysOnTheManagerClockWithTheDefaultEase) {
    // Made without `Move`, which would set a linear ease. The default ease slows towards the end:
    // 10 * (1 - 0.5 * 0.5) = 7.5 at half time and 10 * (1 - 0.1 * 0.1) = 9.9 at 0.9.
    auto t = manager.To<float>([this] { return value; }, [this](const float& v) { value = v; }, 10, 1);
    Record(*t, "t");
    clock.Expect({{0, 0}, {0.5, 7.5f}, {0.9, 9.9f}, {1.0, 10}}, Value());
    EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.complete", "t.kill"}));
    EXPECT_FALSE(t->IsActive());
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(manager.Count(), 0u);
}

TEST_F(ValueTweenTest, NothingHappensAtCreationAndStartValuesAreReadWhenPlayBegins) {
    auto t = Move(10, 1);
    t->SetDelay(0.5f);
    Record(*t, "t");
    value = 4;
    EXPECT_TRUE(events.empty());
    clock.To(0.25);
    EXPECT_TRUE(events.empty());
    value = 6;  // changed during the delay: the tween starts from here
    // Starting from 6, the halfway value is 6 + (10 - 6) / 2 = 8. Reading the start at creation
    // would have given 5, and reading it at 4 would have given 7.
    clock.Expect({{0.5, 6}, {1.0, 8}, {1.5, 10}}, Value());
    EXPECT_EQ(t->StartValue(), 6);
}

TEST_F(ValueTweenTest, DelayIsWaitedAtTheStartOfEveryRestartCycle) {
    auto t = Move(10, 1);
    t->SetDelay(0.5f).SetLoops(2);
    Record(*t, "t");
    // The second cycle begins back at the start value and waits there.
    clock.Expect({{0.25, 0}, {1.0, 5}, {1.4, 9}, {1.75, 0}, {2.0, 0}, {2.5, 5}, {3.0, 10}}, Value());
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(t->CompletedLoops(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.complete", "t.kill"}));
}

TEST_F(ValueTweenTest, YoyoPlaysEverySecondCycleBackwardsWithItsEase) {
    auto t = Move(1, 1, Ease::InQuad);
    t->SetLoops(4, LoopType::Yoyo);
    // A backward cycle mirrors the time and then applies the same ease: at 1.25 the position is
    // 0.75, giving 0.75 * 0.75 = 0.5625. Easing the backward trip as a new tween would give
    // another curve.
    clock.Expect({{0, 0}, {0.5, 0.25f}, {1.0, 1}, {1.25, 0.5625f}, {1.5, 0.25f}, {2.0, 0},
                  {2.5, 0.25f}, {3.5, 0.25f}, {4.0, 0}},
                 Value());
    EXPECT_FALSE(t->IsActive());
}

TEST_F(ValueTweenTest, OneUpdateCanCrossSeveralCycles) {
    auto t = Move(10, 1);
    t->SetLoops(3, LoopType::Yoyo);
    // The first update lands halfway into the third cycle, which plays forwards, so the value is
    // 5. The second goes far past the end at 3 s and stops on that cycle's end, 10.
    clock.Expect({{2.5, 5}, {10, 10}}, Value());
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(ValueTweenTest, CompleteJumpsToTheEndOfTheLastCycle) {
    struct Case {
        int loops;
        LoopType type;
        float expected;
    };
    // With Yoyo an odd loop count ends at the target and an even one at the start. An endless Yoyo
    // is treated as ending at the start, an endless Restart at the target.
    const Case cases[] = {
        {1, LoopType::Restart, 10}, {3, LoopType::Yoyo, 10}, {2, LoopType::Yoyo, 0},
        {-1, LoopType::Restart, 10}, {-1, LoopType::Yoyo, 0},
    };
    for (const auto& c : cases) {
        value = 0;
        events.clear();
        auto t = Move(10, 1, Ease::OutBack);
        t->SetLoops(c.loops, c.type).SetDelay(2);
        Record(*t, "t");
        clock.To(clock.Now() + 0.5);  // still in the delay: start values are read by Complete
        value = 3;
        t->Complete();
        // An expected 0 stands for "back at the start value", and that is 3 here because
        // `Complete` reads it after the line above changed it.
        EXPECT_EQ(value, c.expected == 0 ? 3 : c.expected) << c.loops;
        EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.complete", "t.kill"})) << c.loops;
        EXPECT_FALSE(t->IsActive());
        // On a tween that has ended, both calls do nothing: the log keeps its three entries.
        t->Complete();
        t->Kill(true);
        EXPECT_EQ(events.size(), 3u);
    }
}

TEST_F(ValueTweenTest, KillStopsWhereItIsAndKillWithCompleteEnds) {
    auto a = Move(10, 1);
    Record(*a, "a");
    clock.To(0.5);
    a->Kill();
    clock.To(1.0);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(events, (std::vector<std::string>{"a.start", "a.kill"}));

    events.clear();
    // Starts from the 5 that `a` left behind. `Kill(true)` jumps to 20 and reports completion
    // before the kill, whereas the plain `Kill` above left the value alone.
    auto b = Move(20, 1);
    Record(*b, "b");
    clock.To(1.5);
    b->Kill(true);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(events, (std::vector<std::string>{"b.start", "b.complete", "b.kill"}));
}

TEST_F(ValueTweenTest, KillingFromInsideCallbacksIsSafe) {
    float other = 0;
    auto b = manager.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
    auto a = Move(10, 1);
    int updates = 0;
    a->OnUpdate([&] {
        // The first update, at 0, counts as one, so this happens at 0.5, after `value` was set to
        // 5. `b` is halfway at that moment and is ended from inside another tween's callback.
        if (++updates == 2) {
            a->Kill();  // itself, from its own callback
            b->Kill(true);
        }
    });
    a->OnKill([&] { a->OnKill(nullptr); });  // replaces its own running callback
    clock.Expect({{0, 0}, {0.5, 5}, {1.0, 5}}, Value());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(manager.Count(), 0u);

    // A callback that restarts its own tween keeps it playing.
    value = 0;
    int completions = 0;
    auto c = Move(10, 1);
    c->OnComplete([&] {
        // The first two completions restart the tween and the third lets it end. The fourth update
        // below shows that no further completion follows.
        if (++completions < 3) c->Restart();
    });
    clock.To(clock.Now() + 1);
    clock.To(clock.Now() + 1);
    clock.To(clock.Now() + 1);
    clock.To(clock.Now() + 1);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(c->IsActive());
}

TEST_F(ValueTweenTest, PauseRestartAndLinkedTargets) {
    auto t = Move(10, 1);
    Record(*t, "t");
    clock.To(0.5);
    t->Pause();
    clock.To(2.0);
    EXPECT_EQ(value, 5);
    t->Play();
    // The 1.5 s spent paused do not count: 0.5 + 0.25 s of play give 7.5. `Restart` then puts the
    // value back to 0 at once, before the next update.
    clock.To(2.25);
    EXPECT_EQ(value, 7.5f);
    t->Restart();
    EXPECT_EQ(value, 0);
    clock.Expect({{2.5, 2.5f}, {3.25, 10}}, Value());
    EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.start", "t.complete", "t.kill"}));

    // A tween whose target is gone ends without completing.
    events.clear();
    bool alive = true;
    auto linked = Move(0, 1);
    linked->SetAliveCheck([&] { return alive; });
    Record(*linked, "linked");
    clock.To(3.5);
    EXPECT_EQ(value, 7.5f);
    alive = false;
    // The check is made before the value is written, so `value` stays at 7.5 instead of moving on
    // to 5.
    clock.To(3.75);
    EXPECT_EQ(value, 7.5f);
    EXPECT_FALSE(linked->IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"linked.start", "linked.kill"}));

    // Restart without the delay plays the body at once.
    float other = 0;
    auto delayed = manager.To<float>([&] { return other; }, [&](const float& v) { other = v; }, 1, 1);
    delayed->SetDelay(5).SetEase(Ease::Linear);
    clock.To(4);
    EXPECT_EQ(other, 0);
    // Just 0.25 s of the 5 s delay has passed. Passing false skips the delay, so the next 0.25 s
    // already move the value.
    delayed->Restart(false);
    clock.To(4.25);
    EXPECT_EQ(other, 0.25f);
}

TEST_F(ValueTweenTest, KillAllByTargetReachesIntoSequences) {
    int target = 0, other = 0;
    float o = 0;
    auto a = Move(10, 1);
    a->SetTarget(&target);
    auto b = manager.To<float>([&] { return o; }, [&](const float& v) { o = v; }, 10, 1);
    b->SetTarget(&other);
    auto inner = Move(10, 1);
    inner->SetTarget(&target);
    auto seq = manager.NewSequence();
    seq->Append(inner);
    clock.To(0.5);
    // The two tweens are `a` and the one held by the sequence, matched by the address of `target`.
    // The sequence itself has no target and stays active, and a null target matches none of the
    // tweens without one.
    EXPECT_EQ(manager.KillAll(&target, true), 2);
    EXPECT_EQ(value, 10);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(inner->IsActive());
    EXPECT_TRUE(b->IsActive());
    EXPECT_TRUE(seq->IsActive());
    EXPECT_EQ(manager.KillAll(nullptr), 0);
    clock.To(1.0);
    EXPECT_EQ(o, 10);
}

TEST_F(ValueTweenTest, VectorsAndColoursInterpolateEachComponent) {
    // A plain struct of four floats, local to the test, can be tweened as it is, with each
    // component interpolated by itself: g goes from 1 to 0.5 and is 0.75 halfway.
    struct Rgba {
        float r, g, b, a;
    };
    Vector3 pos{0, 0, 0};
    Rgba colour{1, 1, 1, 0};
    manager.To<Vector3>([&] { return pos; }, [&](const Vector3& v) { pos = v; }, Vector3{10, -20, 4}, 1)
        ->SetEase(Ease::Linear);
    manager.To<Rgba>([&] { return colour; }, [&](const Rgba& c) { colour = c; }, Rgba{0, 0.5f, 1, 1}, 1)
        ->SetEase(Ease::Linear);
    clock.To(0);
    clock.To(0.5);
    EXPECT_EQ(pos, (Vector3{5, -10, 2}));
    EXPECT_FLOAT_EQ(colour.r, 0.5f);
    EXPECT_FLOAT_EQ(colour.g, 0.75f);
    EXPECT_FLOAT_EQ(colour.b, 1);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
}

TEST_F(ValueTweenTest, ZeroDurationJumpsAtOnceAndBadNumbersCountAsZero) {
    auto t = Move(10, 0);
    t->SetDelay(-3);
    Record(*t, "t");
    clock.To(0);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"t.start", "t.complete", "t.kill"}));
    // The NaN duration and the infinite delay are both taken as 0, so this tween reaches 2 in its
    // first update, like the one above with its negative delay.
    auto nan = Move(2, std::numeric_limits<float>::quiet_NaN());
    nan->SetDelay(std::numeric_limits<float>::infinity());
    clock.To(0.1);
    EXPECT_EQ(value, 2);
}

}  // namespace
