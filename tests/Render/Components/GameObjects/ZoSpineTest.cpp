/*
 * Exercises a skeletal animation element from creation through loading, playback, skins and
 * sizing. Each element is built from a JSON record through the scene helper, and its skeleton is
 * read on a worker, so most tests wait for the load and then look at the mounted element. Playback
 * is judged on the animation state itself: track 0 gives the clip and its position, and the
 * state's time scale tells whether the pose is held or moving. Tests that follow events attach the
 * listener after loading and then move time on with StepFor.
 */
#include "Render/Components/GameObjects/ZoSpine.h"

#include <gtest/gtest.h>

#include "Engine/Skeletal/AnimationState.h"
#include "Engine/Skeletal/SkeletonGraphic.h"
#include "Engine/UI/CanvasGroup.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Engine/Skeletal/PuppetFixture.h"
#include "tests/Render/Components/GameObjects/MediaFixture.h"

using namespace MediaTests;

namespace {

class SpineElementTest : public MediaTest {
protected:
    // A skeletal element over the test puppet, playing "wave" (1 s) unless the record says otherwise.
    std::shared_ptr<ZoSpine> Puppet(Json record) {
        // The type is forced, while the url and the clip list are filled in only when the record
        // lacks them, so a test can pass an empty list and keep it empty.
        record["type"] = "spine";
        if (!record.contains("url")) record["url"] = "puppet";
        if (!record.contains("anims")) record["anims"] = Json::array({{{"key", "wave"}}});
        Element e = El(record);
        // The cast yields null when the helper returns nothing or an object of another type, so a
        // test can assert on the result.
        auto puppet = std::dynamic_pointer_cast<ZoSpine>(ZoSceneHelper::CreateGameObject(scene.get(), e, {}));
        // Until the load has been waited for, the element has no skelG, and the two helpers below
        // would dereference null.
        SkeletalTests::WaitForLoads();
        return puppet;
    }
    // Needs a loaded skeleton. The result is null when no clip is set on track 0.
    static Engine::Skeletal::TrackEntry* Track(const ZoSpine& s) { return s.skelG->GetAnimationState()->GetCurrent(0); }
    static float TimeScale(const ZoSpine& s) { return s.skelG->GetAnimationState()->timeScale; }
};

TEST_F(SpineElementTest, ArrivalHoldsTheFirstPoseUntilPlayAndRepeatCountsPlaysPlusOne) {
    auto puppet = Puppet({{"_cid", "p"}, {"autoplay", "false"}, {"repeat", "1"}, {"style", {{"opacity", "0.5"}}}});
    ASSERT_TRUE(puppet && puppet->skelG);
    Listen(*puppet);
    EXPECT_EQ(puppet->_lifecycle, "mounted");
    EXPECT_FLOAT_EQ(puppet->GetCanvasGroup()->alpha, 0.5f);
    ASSERT_TRUE(Track(*puppet));
    EXPECT_EQ(Track(*puppet)->GetAnimation().Name(), "wave");
    // The clip is already on the track, but a time scale of 0 keeps it at its first pose. That is
    // why the 500 ms step below leaves the track time at 0.
    EXPECT_FLOAT_EQ(TimeScale(*puppet), 0);
    StepFor(500);
    EXPECT_FLOAT_EQ(Track(*puppet)->TrackTime(), 0);

    puppet->Play();
    EXPECT_FLOAT_EQ(TimeScale(*puppet), 1);
    // A repeat of 1 means two plays of the 1 s clip, 2000 ms in all, so 2500 ms runs past the end.
    // Each play gives one "each", and "complete" follows the last.
    StepFor(2500);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "each", "each", "complete"}));
}

TEST_F(SpineElementTest, SkeletonDataArrivesInALaterFrameAndIsTakenInAsAtTheFirstRender) {
    // Built by hand because Puppet waits for the load and would hide the state between creation
    // and arrival.
    Element e = El({{"_cid", "p"}, {"type", "spine"}, {"url", "puppet"}, {"anims", Json::array({{{"key", "wave"}}})}});
    auto puppet = std::dynamic_pointer_cast<ZoSpine>(ZoSceneHelper::CreateGameObject(scene.get(), e, {}));
    ASSERT_TRUE(puppet);
    // Read on a worker: the render returns at once, with nothing to show yet.
    EXPECT_FALSE(puppet->skelG);
    EXPECT_EQ(puppet->_lifecycle, "beforeMount");
    SkeletalTests::WaitForLoads();
    ASSERT_TRUE(puppet->skelG);
    EXPECT_EQ(puppet->_lifecycle, "mounted");
    // Autoplay as at the first render.
    EXPECT_FLOAT_EQ(TimeScale(*puppet), 1);
    EXPECT_EQ(Track(*puppet)->GetAnimation().Name(), "wave");
}

TEST_F(SpineElementTest, PauseSavesTheTrackTimeAndResumeGoesOnFromIt) {
    auto puppet = Puppet({{"_cid", "p"}});
    StepFor(400);
    puppet->Pause();
    // After 400 ms of a 1 s clip this is about 0.4. With that length, seconds and a fraction of
    // the clip are the same number, so it can be compared with the track time directly.
    const float saved = puppet->savedTrackTime01;
    EXPECT_NEAR(saved, 0.4, 0.02);
    StepFor(1000);
    EXPECT_FLOAT_EQ(Track(*puppet)->TrackTime(), saved);
    puppet->Resume();
    StepFor(200);
    // About 0.4 + 0.2 = 0.6: the 1000 ms spent paused add nothing.
    EXPECT_NEAR(Track(*puppet)->TrackTime(), saved + 0.2, 0.02);
}

TEST_F(SpineElementTest, SkinsCombineAndTheSameListChangesNothing) {
    auto puppet = Puppet({{"_cid", "p"}, {"skins", {"hat", "nope", "alt"}}});
    EXPECT_EQ(puppet->skelG->AppliedSkins(), (std::vector<std::string>{"hat", "alt"}));
    // The key joins the names that were applied, in list order, so the unknown "nope" leaves no
    // trace in it.
    EXPECT_EQ(puppet->_skinKey, "hatalt");

    // The same list again leaves the skeleton alone: a slot changed since keeps its attachment.
    Engine::Skeletal::Skeleton* skeleton = puppet->skelG->GetSkeleton();
    // The address serves as the identity of the skin in use: if it is unchanged, no new skin was
    // put in place.
    const auto* before = skeleton->GetSkin().get();
    Element patch;
    // The record listed three names and this patch lists two, yet both come down to "hat" and
    // "alt", so the patch counts as the same list.
    patch.skins = MakeList<std::string>({"hat", "alt"});
    puppet->PatchConfig(patch);
    EXPECT_EQ(skeleton->GetSkin().get(), before);
    patch.skins = MakeList<std::string>({"alt"});
    puppet->PatchConfig(patch);
    EXPECT_NE(skeleton->GetSkin().get(), before);
    EXPECT_EQ(puppet->skelG->AppliedSkins(), (std::vector<std::string>{"alt"}));
}

TEST_F(SpineElementTest, SizeScalesTheNaturalSizeAndFlipIsReplacedOnArrival) {
    // The puppet's box is 90 x 130.
    auto sized = Puppet({{"_cid", "a"}, {"style", {{"width", "180"}, {"height", "65"}, {"flipX", "true"}}}});
    const Engine::RectTransform* rect = sized->GetRectTransform();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 90);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 130);
    EXPECT_FLOAT_EQ(rect->localScale.x, 2);
    EXPECT_FLOAT_EQ(rect->localScale.y, 0.5);

    auto natural = Puppet({{"_cid", "b"}});  // no size: the skeleton's own
    EXPECT_FLOAT_EQ(natural->GetRectTransform()->localScale.x, 1);
    EXPECT_FLOAT_EQ(natural->GetRectTransform()->localScale.y, 1);
}

TEST_F(SpineElementTest, WithoutAnimsTheSetupPoseShowsAndNothingPlays) {
    auto puppet = Puppet({{"_cid", "p"}, {"anims", Json::array()}});
    ASSERT_TRUE(puppet->skelG && puppet->skelG->IsValid());
    Listen(*puppet);
    EXPECT_FALSE(puppet->CheckCanPlay());
    EXPECT_EQ(Track(*puppet), nullptr);
    // With no clip to play the call has no effect: no event is raised and the element does not
    // count as playing.
    puppet->Play();
    StepFor(500);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(puppet->_isPlaying);
}

TEST_F(SpineElementTest, MissingSkeletonStaysInvisible) {
    // A failed load still leaves an element in the scene. It has no skelG, and its canvas group
    // hides it with alpha 0.
    auto puppet = Puppet({{"_cid", "p"}, {"url", "no-such-material"}});
    ASSERT_TRUE(puppet);
    EXPECT_FALSE(puppet->skelG);
    EXPECT_FLOAT_EQ(puppet->GetCanvasGroup()->alpha, 0);
    EXPECT_FALSE(puppet->CheckCanPlay());
}

}  // namespace
