/*
 * Reads a short fixture clip and plays it headless on a fixed 100 ms clock, checking the picture
 * by the colour of its centre pixel and the sound by pulling samples from the audio device's
 * mixer. The tests drive playback themselves: a simulated frame moves the clock, runs the platform
 * event hooks and then updates the player. Device, clock and application state are global, so the
 * fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Time.h"
#include "Engine/Video/VideoClip.h"
#include "Engine/Video/VideoPlayer.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

std::vector<std::uint8_t> Fixture(const std::string& name) {
    // The string serves as a plain byte container: its full range is copied, zero bytes included.
    std::string s = TestSupport::ReadFile(TestSupport::SourceDir() / "tests/fixtures/media" / name);
    return {s.begin(), s.end()};
}

// A headless run on 100 ms frames with the 1 s clip: red for 0.5 s, then blue, with a 440 Hz tone.
class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Shut down before headless mode is set, so a device opened by an earlier test does not
        // carry over.
        AudioDevice::Shutdown();
        Application::SetHeadless(true);
        Time::Reset();
        // The clip has 10 pictures a second, so one simulated frame moves playback by one picture.
        Time::SetFixedStep(100);
        auto read = VideoClip::FromBytes(Fixture("red_blue.mp4"), "red_blue");
        // A failed read ends the set-up here and googletest then skips the test body, so the tests
        // can use the clip without checking it.
        ASSERT_TRUE(read) << read.Error();
        clip = *read;
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        Time::Reset();
        Application::Reset();
    }
    void Frames(VideoPlayer& player, int n) {
        for (int i = 0; i < n; i++) {
            // The clock moves first, so the hooks and the player's Update both see the new frame's
            // time.
            Time::BeginFrame();
            FrameHooks::Run(FramePhase::PlatformEvents);
            player.Update();
        }
    }
    static bool IsRed(const Texture& t) {
        // One pixel is enough as the picture is a single colour; the limits are loose because
        // decoded video need not give back pure red.
        Color32 c = t.GetPixel(t.Width() / 2, t.Height() / 2);
        return c.r > 200 && c.b < 60;
    }
    static bool IsBlue(const Texture& t) {
        Color32 c = t.GetPixel(t.Width() / 2, t.Height() / 2);
        return c.b > 200 && c.r < 60;
    }

    std::shared_ptr<VideoClip> clip;
};

}  // namespace

TEST_F(VideoTest, ClipIsReadFromItsBytes) {
    EXPECT_EQ(clip->Width(), 64);
    EXPECT_EQ(clip->Height(), 48);
    EXPECT_NEAR(clip->Length(), 1.0, 1e-6);
    EXPECT_NEAR(clip->FrameRate(), 10.0, 1e-6);
    EXPECT_TRUE(clip->HasAudio());

    auto sound = VideoClip::FromBytes(Fixture("sine440.ogg"), "sound");
    EXPECT_FALSE(sound);
    EXPECT_EQ(sound.Error(), "no video track");
    auto bytes = Fixture("red_blue.mp4");
    bytes.resize(200);
    EXPECT_FALSE(VideoClip::FromBytes(bytes, "cut"));
    auto noise = VideoClip::FromBytes(std::vector<std::uint8_t>(3000, 7), "noise");
    EXPECT_FALSE(noise);
    EXPECT_FALSE(noise.Error().empty());

    TestSupport::TempDir dir;
    std::string path = (dir.Path() / "bundle.ab").string();
    auto video = Fixture("red_blue.mp4");
    // The entry ends in .bin, so the clip has to be recognised by its bytes and not by its
    // extension.
    ZipFixture::WriteZip(path, {{"Assets/intro.bin", std::string(video.begin(), video.end())}});
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    auto fromBundle = VideoClip::FromBundle(*bundle, "Assets/intro.bin");
    ASSERT_TRUE(fromBundle);
    EXPECT_EQ(fromBundle->Name(), "Assets/intro.bin");
    // Compares pointers: a second request gives the same clip object, not another one read from
    // the bundle.
    EXPECT_EQ(VideoClip::FromBundle(*bundle, "Assets/intro.bin"), fromBundle);
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(VideoClip::FromBundle(*bundle, "Assets/outro.mp4"), nullptr);
    EXPECT_TRUE(console.Contains("Video clip Assets/outro.mp4 is not in bundle"));
}

TEST_F(VideoTest, FramesFollowTheClockAndTheEndEventComesAfterTheLength) {
    VideoPlayer player;
    int ends = 0;
    player.AddLoopPointReached([&](VideoPlayer& p) {
        ends++;
        // The player has already stopped when its listeners run, so one that asks sees the final
        // state.
        EXPECT_FALSE(p.IsPlaying());
    });
    player.SetClip(clip);
    // Taken once before Play and used to the end, so the player has to draw into this same texture
    // throughout.
    const Texture& texture = *player.TargetTexture();
    EXPECT_EQ(texture.Width(), 64);
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{0, 0, 0, 255}));
    Frames(player, 3);
    EXPECT_FALSE(player.IsPlaying());  // never starts on its own

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_TRUE(IsRed(texture));  // the first frame at once
    Frames(player, 2);
    EXPECT_TRUE(IsRed(texture));
    Frames(player, 5);
    // 2 + 5 frames of 100 ms make 0.7 s, past the change to blue at 0.5 s.
    EXPECT_NEAR(player.Time(), 0.7, 1e-9);
    EXPECT_TRUE(IsBlue(texture));
    Frames(player, 2);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(ends, 0);
    // The tenth frame since Play brings the time to the clip's length of 1.0 s, and that frame
    // raises the event.
    Frames(player, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(IsBlue(texture));  // the last frame stays
    Frames(player, 10);
    EXPECT_EQ(ends, 1);

    // Played again after the end: from the start.
    player.Play();
    EXPECT_DOUBLE_EQ(player.Time(), 0.0);
    EXPECT_TRUE(IsRed(texture));
    Frames(player, 10);
    EXPECT_EQ(ends, 2);
}

TEST_F(VideoTest, PauseHoldsStopRewindsAndDisablingSuspends) {
    VideoPlayer player;
    int ends = 0;
    int id = player.AddLoopPointReached([&](VideoPlayer&) { ends++; });
    player.SetClip(clip);
    player.Play();
    Frames(player, 3);
    player.Pause();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(player.IsPaused());
    // 20 frames are 2 s, twice the clip's length, so a clock that ran on during the pause would
    // have reached the end.
    Frames(player, 20);
    EXPECT_NEAR(player.Time(), 0.3, 1e-9);
    EXPECT_EQ(ends, 0);
    // After a pause Play carries on instead of starting over: 0.3 s and one frame make 0.4 s.
    player.Play();
    Frames(player, 1);
    EXPECT_NEAR(player.Time(), 0.4, 1e-9);

    // Called directly, as no scene object owns this player. Frames still calls Update five times,
    // but the time stands still: 0.4 s and the one frame after OnEnable make 0.5 s.
    player.OnDisable();
    Frames(player, 5);
    player.OnEnable();
    EXPECT_TRUE(player.IsPlaying());
    Frames(player, 1);
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);

    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.IsPaused());
    EXPECT_DOUBLE_EQ(player.Time(), 0.0);
    Frames(player, 20);
    EXPECT_EQ(ends, 0);
    player.Play();
    EXPECT_TRUE(IsRed(*player.TargetTexture()));
    player.RemoveLoopPointReached(id);
    // The clip does run out within these 11 frames, as the player has stopped afterwards, but the
    // removed listener is not told.
    Frames(player, 11);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(player.IsPlaying());

    // A released clip stops the player.
    player.Play();
    clip->ReleaseAsset();
    Frames(player, 1);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoTest, EveryPlayerHasItsOwnTextureAndItsSoundGoesThroughTheMixer) {
    VideoPlayer a, b;
    a.SetClip(clip);
    b.SetClip(clip);
    EXPECT_NE(a.TargetTexture(), b.TargetTexture());
    // The copy shares the clip but gets its own texture, so two players at different positions do
    // not draw over each other.
    auto copy = std::static_pointer_cast<VideoPlayer>(a.Clone());
    EXPECT_NE(copy->TargetTexture(), a.TargetTexture());
    EXPECT_EQ(copy->Clip(), clip);

    // The tone's loudest sample at each track volume, mixed straight from the device's mixer.
    auto peak = [&](float volume) {
        // The player lives for this one call, so its sound must have left the mixer before the
        // next: otherwise the silent case would still pick up the louder ones.
        VideoPlayer p;
        p.SetClip(clip);
        p.SetDirectAudioVolume(0, volume);
        p.Play();
        // Two values for each of the 4800 sample frames that Mix is asked for.
        std::vector<float> out(2 * 4800);
        AudioDevice::Mixer().Mix(out.data(), 4800);
        float m = 0;
        for (float s : out) m = std::max(m, std::fabs(s));
        return m;
    };
    float full = peak(1.0f);
    EXPECT_GT(full, 0.05f);
    EXPECT_NEAR(peak(0.5f), full / 2, full * 0.05f);
    EXPECT_FLOAT_EQ(peak(0.0f), 0.0f);

    // Volumes above 1 are cut to 1.
    a.SetDirectAudioVolume(0, 2.0f);
    EXPECT_FLOAT_EQ(a.GetDirectAudioVolume(0), 1.0f);
    a.SetDirectAudioVolume(1, 0.3f);  // only the first track plays
    EXPECT_FLOAT_EQ(a.GetDirectAudioVolume(1), 0.0f);
}
