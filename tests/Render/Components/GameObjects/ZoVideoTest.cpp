/*
 * Checks a video element against the underlying player: when a play counts as ended, which texture
 * it draws to, how loud it is, and how pause and resume treat its position. Elements are created
 * through the scene helper from JSON records, and time is moved on with StepFor. The list of
 * events is shared by the whole test, so it is cleared before a second element is listened to.
 */
#include "Render/Components/GameObjects/ZoVideo.h"

#include <gtest/gtest.h>

#include "Engine/UI/RawImage.h"
#include "Engine/Video/VideoPlayer.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Render/Components/GameObjects/MediaFixture.h"

using namespace MediaTests;

namespace {

class VideoElementTest : public MediaTest {
protected:
    // A video element over the 1 s clip.
    std::shared_ptr<ZoVideo> Video(Json record) {
        record["type"] = "video";
        if (!record.contains("url")) record["url"] = "/video/clip.mp4";
        Element e = El(record);
        // A null from the helper stays null through the cast, which is how a test sees that no
        // element was made.
        return std::dynamic_pointer_cast<ZoVideo>(ZoSceneHelper::CreateGameObject(scene.get(), e, {}));
    }
};

TEST_F(VideoElementTest, PlayCountsEndOnTheClock) {
    auto once = Video({{"_cid", "once"}, {"repeat", "0"}});
    ASSERT_TRUE(once);
    Listen(*once);
    EXPECT_TRUE(once->video->IsPlaying());  // autoplay by default
    // The clip lasts 1 s: 900 ms falls short of its end, and the further 200 ms pass it.
    StepFor(900);
    EXPECT_TRUE(events.empty());
    StepFor(200);
    EXPECT_EQ(events, (std::vector<std::string>{"each", "complete"}));
    EXPECT_FALSE(once->video->IsPlaying());

    // Two plays with a 200 ms gap take 1000 + 200 + 1000 = 2200 ms, well inside the 3500 ms step.
    // Without a repeat value the clip goes on looping.
    auto twice = Video({{"_cid", "twice"}, {"repeat", "1"}, {"repeatDelay", "200"}});
    auto forever = Video({{"_cid", "forever"}});
    events.clear();
    Listen(*twice);
    StepFor(3500);
    EXPECT_EQ(events, (std::vector<std::string>{"each", "each", "complete"}));
    EXPECT_TRUE(forever->video->IsPlaying());
    EXPECT_TRUE(forever->_isPlaying);
}

TEST_F(VideoElementTest, EveryVideoDrawsIntoItsOwnTexture) {
    auto a = Video({{"_cid", "a"}});
    auto b = Video({{"_cid", "b"}});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->rawImage->texture, b->rawImage->texture);
    EXPECT_EQ(a->rawImage->texture, a->video->TargetTexture());
    EXPECT_EQ(b->rawImage->texture, b->video->TargetTexture());
}

TEST_F(VideoElementTest, VolumeIsElementVolumeTimesVideoChannel) {
    SetChannel("video", "0.6");
    auto video = Video({{"_cid", "v"}, {"volume", "0.5"}});
    // 0.5 for the element times 0.6 for the channel gives 0.3.
    EXPECT_FLOAT_EQ(video->video->GetDirectAudioVolume(0), 0.3f);
    // A null channel value silences the element. With 4 the product is 0.5 * 4 = 2, which is
    // capped at 1.
    SetChannel("video", nullptr);
    EXPECT_FLOAT_EQ(video->GetCalcVolume(), 0.0f);
    SetChannel("video", 4);
    EXPECT_FLOAT_EQ(video->GetCalcVolume(), 1.0f);
}

TEST_F(VideoElementTest, PauseHoldsAndABlankUrlMakesNoElement) {
    auto video = Video({{"_cid", "v"}, {"autoplay", "false"}, {"delay", "200"}});
    video->Play();
    StepFor(300);
    video->Pause();
    // Later checks measure from this position, so they do not depend on how much of the 300 ms
    // went into the delay.
    const double held = video->video->Time();
    StepFor(2000);
    EXPECT_DOUBLE_EQ(video->video->Time(), held);
    video->Resume();
    StepFor(200);
    EXPECT_NEAR(video->video->Time(), held + 0.2, 0.02);
    video->Stop();
    EXPECT_FALSE(video->video->IsPlaying());

    // The record does contain a url, so the default clip is not filled in and the blank text
    // reaches the helper.
    EXPECT_FALSE(Video({{"_cid", "blank"}, {"url", " "}}));
}

}  // namespace
