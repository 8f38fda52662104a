/*
 * Drives sprite-sheet elements through simulated frame time and checks the shown frame, the
 * reported events and the effect of delays, pauses, stops and destruction. Elements come from the
 * scene factory and are put in the fixture's ticked list, after which StepFor advances them by
 * milliseconds. Listen records events in a shared list, so it has to be called before the action
 * under test. The last test moves a sprite sheet, a spine and a video into another scene while
 * they play.
 */
#include "Render/Components/GameObjects/ZoAnimation.h"

#include <gtest/gtest.h>

#include "Engine/Graphics/Sprite.h"
#include "Engine/Skeletal/AnimationState.h"
#include "Engine/Skeletal/SkeletonGraphic.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Image.h"
#include "Engine/Video/VideoPlayer.h"
#include "Render/Components/GameObjects/ElementCollection.h"
#include "Render/Components/GameObjects/ZoSpine.h"
#include "Render/Components/GameObjects/ZoVideo.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"
#include "tests/Render/Components/GameObjects/MediaFixture.h"

using namespace MediaTests;

namespace {

class SpriteSheetElementTest : public MediaTest {
protected:
    // A sprite-sheet element over the 8-frame sheet, ticked every frame.
    std::shared_ptr<ZoAnimation> Sheet(Json animation, Json style = Json::object()) {
        Json record = {{"_cid", "walk"}, {"type", "animation"}, {"url", "/sheet/walk.png"}, {"animation", animation}};
        // An empty style is left out, so the record has no style key at all.
        if (!style.empty()) record["style"] = style;
        Element e = El(record);
        auto element = std::dynamic_pointer_cast<ZoAnimation>(ZoSceneHelper::CreateGameObject(scene.get(), e, {}));
        EXPECT_TRUE(element);
        if (element) ticked.push_back(element);
        return element;
    }
    // Frames are told apart by sprite name, f0 to f7; an empty string means that no sprite is set.
    static std::string Shown(const ZoAnimation& a) {
        const auto& sprite = a.image->sprite;
        return sprite ? sprite->Name() : "";
    }
};

TEST_F(SpriteSheetElementTest, FramesAdvanceByIntervalAndRepeatCountsPlaysPlusOne) {
    auto walk = Sheet({{"interval", "125"}, {"repeat", "1"}, {"autoplay", "false"}});
    Listen(*walk);
    ASSERT_EQ(walk->_frameCount, 8);
    EXPECT_EQ(Shown(*walk), "f0");
    walk->Play();
    StepFor(120);
    EXPECT_EQ(Shown(*walk), "f0");
    StepFor(10);
    EXPECT_EQ(Shown(*walk), "f1");
    // Seven intervals make 875 ms, so at 880 ms the last frame has just appeared.
    StepFor(750);  // 0.88 s
    EXPECT_EQ(Shown(*walk), "f7");
    StepFor(130);  // the eighth step ends the first play; the repeat starts again at frame 0
    EXPECT_EQ(Count("each"), 1);
    EXPECT_EQ(Shown(*walk), "f0");
    // The total is now 2110 ms, past the end of the second play at 2000 ms. The last play reports
    // "each" as well, before "complete".
    StepFor(1100);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "each", "each", "complete"}));
    EXPECT_EQ(Shown(*walk), "f7");  // a finished play shows its last frame
    StepFor(500);
    EXPECT_EQ(Shown(*walk), "f7");
}

TEST_F(SpriteSheetElementTest, PlayCountsOfTheRepeatSetting) {
    struct Case {
        Json repeat;  // null: absent
        int plays;    // -1: forever
    };
    // The setting counts extra plays: "0" plays once and "2" three times. Without it the animation
    // loops, just as with "-1".
    for (const Case& c : {Case{nullptr, -1}, Case{"0", 1}, Case{"2", 3}, Case{"-1", -1}}) {
        SCOPED_TRACE(c.repeat.dump());
        events.clear();
        Json animation = {{"interval", "10"}};
        if (!c.repeat.is_null()) animation["repeat"] = c.repeat;
        auto walk = Sheet(animation);  // autoplay: on by default
        Listen(*walk);
        StepFor(2000);
        if (c.plays < 0) {
            // Eight frames of 10 ms take at least 80 ms, so up to 25 plays fit into 2000 ms. A
            // long tick moves only one frame on and can stretch a play, so 10 is a loose floor.
            EXPECT_GE(Count("each"), 10);
            EXPECT_EQ(Count("complete"), 0);
        } else {
            EXPECT_EQ(Count("each"), c.plays);
            EXPECT_EQ(Count("complete"), 1);
        }
        walk->Destroy();
        // Otherwise the destroyed element would still be ticked during the next case.
        ticked.clear();
    }
}

TEST_F(SpriteSheetElementTest, NoIntervalIsTenFramesASecondAndASlowFrameAdvancesOneFrame) {
    auto walk = Sheet({{"interval", "0"}});
    // Despite its name, the field holds seconds per frame: 0.1 is ten frames a second.
    EXPECT_FLOAT_EQ(walk->frameRate, 0.1f);
    StepFor(110);
    EXPECT_EQ(Shown(*walk), "f1");
    // One step of 450 ms spans four intervals, but the missed frames are not caught up.
    Engine::Time::SetFixedStep(450);
    Step();
    EXPECT_EQ(Shown(*walk), "f2");
}

TEST_F(SpriteSheetElementTest, ZeroSizeTakesTheFirstFrameSize) {
    // The sides are handled separately: the zero width becomes the frame's 16, while the height of
    // 40 is kept.
    auto walk = Sheet({{"autoplay", "false"}}, {{"width", "0"}, {"height", "40"}});
    const Engine::RectTransform* rect = walk->GetRectTransform();
    ASSERT_TRUE(rect);
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 16);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 40);
}

TEST_F(SpriteSheetElementTest, StopDuringTheStartDelayPreventsTheStart) {
    auto walk = Sheet({{"delay", "500"}, {"autoplay", "false"}});
    Listen(*walk);
    walk->Play();
    StepFor(200);
    walk->Stop();
    StepFor(200);
    walk->Play();  // from the beginning: its own full delay
    // The first play would have started at 500 ms. By now 800 ms have passed, but only 400 of the
    // second play's own 500 ms delay.
    StepFor(400);
    EXPECT_FALSE(walk->animPlaying);
    StepFor(200);
    EXPECT_TRUE(walk->animPlaying);
    // "start" is reported by Play itself, not at the end of the delay, so the stopped play has one
    // too.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "stop", "start"}));
}

TEST_F(SpriteSheetElementTest, PauseHoldsTheFrameAndThePendingStart) {
    auto walk = Sheet({{"delay", "300"}, {"autoplay", "false"}});
    walk->Play();
    walk->Pause();
    // Far longer than the 300 ms delay, so a delay that ran on during the pause would show up
    // here.
    StepFor(1000);
    EXPECT_FALSE(walk->animPlaying);
    walk->Resume();
    StepFor(320);
    EXPECT_TRUE(walk->animPlaying);
    StepFor(250);
    walk->Pause();
    const std::string held = Shown(*walk);
    StepFor(1000);
    EXPECT_EQ(Shown(*walk), held);
    walk->Resume();
    StepFor(100);
    EXPECT_NE(Shown(*walk), held);
}

TEST_F(SpriteSheetElementTest, DestroyKillsThePendingStartAndLaterTicks) {
    auto walk = Sheet({{"delay", "300"}, {"autoplay", "false"}});
    Listen(*walk);
    walk->Play();
    // Holding the sequence separately lets its state be checked after the element has ended it.
    std::shared_ptr<Engine::Sequence> pending = walk->PendingStart();
    ASSERT_TRUE(pending);
    walk->Update();  // a tick posted before the end
    walk->Destroy();
    EXPECT_FALSE(pending->IsActive());
    ticked.clear();
    // With the test's references gone, the tick posted earlier runs after the test has let go of
    // the element.
    walk.reset();
    StepFor(1000);
    EXPECT_EQ(events, (std::vector<std::string>{"start"}));
}

TEST_F(SpriteSheetElementTest, HandOverKeepsEveryMediaKindPlaying) {
    const Json records[] = {
        {{"_cid", "walk"}, {"type", "animation"}, {"url", "/sheet/walk.png"}, {"handoffKey", "k1"}},
        {{"_cid", "puppet"}, {"type", "spine"}, {"url", "puppet"}, {"anims", {{{"key", "wave"}}}}, {"handoffKey", "k2"}},
        {{"_cid", "clip"}, {"type", "video"}, {"url", "/video/clip.mp4"}, {"handoffKey", "k3"}},
    };
    // How far each kind has played.
    const auto progress = [](const ZoGameObject& o) -> double {
        // The units differ by kind (frame index, track time, video time), but a value is compared
        // only with an earlier one of the same element. The final cast is to a reference and
        // throws if the object is no video.
        if (auto* a = dynamic_cast<const ZoAnimation*>(&o)) return a->_frameIndex;
        if (auto* s = dynamic_cast<const ZoSpine*>(&o)) return s->skelG->GetAnimationState()->GetCurrent(0)->TrackTime();
        return dynamic_cast<const ZoVideo&>(o).video->Time();
    };
    std::vector<std::shared_ptr<ZoGameObject>> old;
    for (const Json& r : records) {
        Element e = El(r);
        old.push_back(scene->AddGameObject(e));
        ASSERT_TRUE(old.back());
    }
    // Playback has to be under way before the hand-over, since the progress below must be above
    // zero.
    SkeletalTests::WaitForLoads();
    ticked = old;
    StepFor(450);
    auto next = Make(R"({"uuid": "s2"})");
    // The new scene must hold the old elements before records are added: AddGameObject then
    // returns the matching old element instead of making another.
    next->HandoffElements = std::make_shared<ElementCollection>();
    for (const auto& o : old) next->HandoffElements->AddElement(o);
    for (std::size_t i = 0; i < old.size(); ++i) {
        SCOPED_TRACE(records[i]["type"].get<std::string>());
        const double before = progress(*old[i]);
        EXPECT_GT(before, 0);
        Element e = El(records[i]);
        EXPECT_EQ(next->AddGameObject(e), old[i]);
        EXPECT_EQ(old[i]->GetScene(), next.get());
        EXPECT_TRUE(old[i]->_isPlaying);
        EXPECT_GE(progress(*old[i]), before);  // not started again
    }
    StepFor(100);
    // After the move, the engine object's name must agree with the id the element now reports.
    for (const auto& o : old) EXPECT_EQ(o->GetGameObject()->Name(), o->GetFormattedId());
}

}  // namespace
