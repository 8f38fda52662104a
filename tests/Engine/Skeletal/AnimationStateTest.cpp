/*
 * Checks animation playback on a track: when completion is reported, how track time is saved and
 * restored, what listeners may do while they are called, and what unknown names lead to. The tests
 * load a small skeleton through TurnData and advance an AnimationState with Update, which moves
 * the time and raises the completion events. Where the pose matters, Apply then writes it to the
 * bones of a Skeleton.
 */
#include <gtest/gtest.h>

#include "Engine/Skeletal/AnimationState.h"
#include "Engine/Skeletal/Skeleton.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"

using namespace Engine::Skeletal;

namespace {

// "turn": the root turns 0 -> 90 degrees over 1 s; "still": one key at 0 s.
std::shared_ptr<SkeletonData> TurnData() {
    const std::string text = SkeletalTests::MiniJson(
        R"("animations":{"turn":{"bones":{"root":{"rotate":[{"angle":0},{"time":1,"angle":90}]}}},)"
        R"("still":{"bones":{"root":{"rotate":[{"angle":45}]}}}})");
    return SkeletonLoader::Load("turn.json", {text.begin(), text.end()}, SkeletalTests::PuppetAtlas());
}

}  // namespace

// In steps of 0.25 s the turn of 1 s ends in the fourth update, number 3, and a loop ends again in
// number 7. An entry scale of 2 makes an update worth 0.5 s, so the end comes in number 1. An
// update of 2.5 s passes two loop ends but reports once, and the next one, reaching 5 s, reports
// once more.
TEST(AnimationState, CompletesAtTheEndOncePerPlayOrPerLoop) {
    const struct {
        const char* name;
        const char* animation;
        bool loop;
        float stateScale, entryScale, delta;
        int steps;
        std::vector<int> completedAt;  // update numbers, from 0
    } cases[] = {
        {"once", "turn", false, 1, 1, 0.25f, 8, {3}},
        {"looping", "turn", true, 1, 1, 0.25f, 8, {3, 7}},
        {"frozen", "turn", true, 0, 1, 0.25f, 8, {}},
        {"entry twice as fast", "turn", false, 1, 2, 0.25f, 8, {1}},
        {"one long update spans loops", "turn", true, 1, 1, 2.5f, 2, {0, 1}},
        {"zero length", "still", false, 1, 1, 0.25f, 3, {0}},
        {"zero length, looping", "still", true, 1, 1, 0.25f, 3, {0}},
        {"zero length, frozen", "still", false, 0, 1, 0.25f, 3, {}},
    };
    // An animation of zero length completes in the first update and not again, even when looping.
    // With the state's time scale at 0 it doesn't complete at all.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(TurnData());
        state.timeScale = c.stateScale;
        TrackEntry* entry = state.SetAnimation(0, c.animation, c.loop);
        ASSERT_TRUE(entry);
        entry->timeScale = c.entryScale;
        std::vector<int> completed;
        int step = 0;
        // The listener reads step by reference, so the loop below must advance this same variable
        // for the recorded numbers to be right.
        state.AddCompleteListener([&](TrackEntry& e) {
            EXPECT_EQ(e.TrackIndex(), 0);
            completed.push_back(step);
        });
        for (; step < c.steps; ++step) state.Update(c.delta);
        EXPECT_EQ(completed, c.completedAt);
    }
}

TEST(AnimationState, TrackTimeCanBeSavedAndRestoredAroundAPause) {
    auto data = TurnData();
    AnimationState state(data);
    Skeleton skeleton(data);
    state.SetAnimation(0, "turn", false);
    int completions = 0;
    state.AddCompleteListener([&](TrackEntry&) { ++completions; });
    state.Update(0.25f);
    state.Apply(skeleton);
    // A quarter of the turn: 0.25 * 90 = 22.5 degrees.
    EXPECT_NEAR(skeleton.Bones()[0].rotation, 22.5f, 1e-3);

    const float saved = state.GetCurrent(0)->TrackTime();
    state.timeScale = 0;
    state.Update(5);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), saved);
    state.timeScale = 1;
    state.GetCurrent(0)->SetTrackTime(saved);
    state.Update(0.5f);
    // The play stands at 0.25 + 0.5 = 0.75 s, short of its end, and the next 0.25 s completes it.
    // The 5 s spent at time scale 0 and the restored time have added nothing.
    EXPECT_EQ(completions, 0);
    state.Update(0.25f);
    EXPECT_EQ(completions, 1);
    // Past the end a play holds its last pose; a loop wraps.
    state.Update(3);
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.Bones()[0].rotation, 90, 1e-3);
    EXPECT_EQ(completions, 1);
    TrackEntry* loop = state.SetAnimation(0, "turn", true);
    loop->SetTrackTime(2.25f);
    // A track time of 2.25 s is two whole loops of 1 s and 0.25 s into the third.
    EXPECT_FLOAT_EQ(loop->AnimationTime(), 0.25f);
}

TEST(AnimationState, ListenersMayRestartTheTrackOrRemoveThemselves) {
    AnimationState state(TurnData());
    state.SetAnimation(0, "turn", false);
    int restarts = 0, once = 0;
    state.AddCompleteListener([&](TrackEntry&) {
        ++restarts;
        state.SetAnimation(0, "turn", false);  // replaces the entry being reported
    });
    std::uint64_t onceId = 0;
    // The id exists only once this call returns, so the listener captures the variable by
    // reference and reads it later, during an Update.
    onceId = state.AddCompleteListener([&](TrackEntry&) {
        ++once;
        state.RemoveCompleteListener(onceId);
    });
    for (int i = 0; i < 12; ++i) state.Update(0.25f);
    // Twelve updates of 0.25 s make three plays of 1 s, which end in updates 3, 7 and 11 counted
    // from 0. The last restart falls in the last update, so the new entry is still at time 0.
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0);
}

TEST(AnimationState, UnknownAnimationClearsTheTrackWithAnErrorLine) {
    AnimationState state(TurnData());
    ASSERT_TRUE(state.SetAnimation(0, "turn", false));
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(state.SetAnimation(0, "nope", false), nullptr);
    // The turn set before doesn't go on playing after the failed call: the track is left empty.
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_TRUE(console.Contains("Skeleton \"turn.json\" has no animation \"nope\""));
    // No animation named: the setup pose, quietly.
    console.Clear();
    EXPECT_EQ(state.SetAnimation(0, "", false), nullptr);
    EXPECT_TRUE(console.Lines().empty());
    // A negative track index is refused with null, even though the animation exists.
    EXPECT_EQ(state.SetAnimation(-1, "turn", false), nullptr);
}
