/*
 * Drives an AudioSource through the silent audio device, so playback can be tested without sound
 * hardware or real waiting. The fixture pins the engine clock to a fixed step; its frame helper
 * advances that clock and runs the platform-event hooks, after which the tests read position and
 * playing state back from the source. Device, clock and application mode are process-wide, so they
 * are set up and undone around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Time.h"

using namespace Engine;

namespace {

// The silent device on a clock of 100 ms frames.
class HeadlessAudio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Shutdown();
        Application::SetHeadless(true);
        Time::Reset();
        Time::SetFixedStep(100);
        AudioDevice::Install();
    }
    void TearDown() override {
        AudioDevice::Shutdown();
        Time::Reset();
        Application::Reset();
    }
    // BeginFrame comes first so that the hooks run against the new time. At the fixture's step,
    // nine rounds add 900 ms.
    static void Frames(int n) {
        for (int i = 0; i < n; i++) {
            Time::BeginFrame();
            FrameHooks::Run(FramePhase::PlatformEvents);
        }
    }
    static std::shared_ptr<AudioClip> Clip(double seconds, int rate = 8000) {
        auto clip = AudioClip::Create("clip", std::int64_t(seconds * rate), 1, rate);
        clip->SetData(std::vector<float>(std::size_t(clip->Samples()), 0.5f), 0);
        return clip;
    }
};

}  // namespace

TEST_F(HeadlessAudio, PlaybackFollowsTheEngineClock) {
    ASSERT_TRUE(AudioDevice::IsSilent());
    AudioSource source;
    EXPECT_FALSE(source.IsPlaying());
    source.Play();  // no clip: nothing
    EXPECT_FALSE(source.IsPlaying());

    source.SetClip(Clip(1.0));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(9);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.9, 1e-3);
    // The clip lasts 1.0 s and these frames bring the clock to 1.1 s, so the source ends without a
    // call to Stop.
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(HeadlessAudio, DelayedStartPauseAndResumeOnTheClock) {
    AudioSource source;
    source.SetClip(Clip(0.3));
    source.PlayDelayed(0.5f);
    EXPECT_TRUE(source.IsPlaying());
    // Six frames are 600 ms: 500 of delay and 100 of sound, hence position 0.1. The source counts
    // as playing during the delay too.
    Frames(6);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1, 1e-3);

    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    // Two seconds pass, far more than the 0.3 s clip, so a position that moved during the pause
    // would show.
    Frames(20);
    EXPECT_NEAR(source.Time(), 0.1, 1e-3);
    source.Resume();
    Frames(1);
    EXPECT_NEAR(source.Time(), 0.2, 1e-3);
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());

    // Looping goes on until stopped.
    source.SetLoop(true);
    source.Play();
    Frames(30);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
}

TEST_F(HeadlessAudio, LongFramesDoNotStarveStreamedClips) {
    Time::SetFixedStep(1000);
    int read = 0;
    auto clip = AudioClip::Create("stream", 3 * 8000, 1, 8000, [&](float* data, int count) {
        for (int i = 0; i < count; i++) data[i] = 0.1f;
        read += count;
    });
    AudioSource source;
    source.SetClip(clip);
    source.Play();
    Frames(1);
    EXPECT_NEAR(source.Time(), 1.0, 1e-3);
    Frames(2);
    EXPECT_FALSE(source.IsPlaying());
    // Each one-second frame needs 8000 samples at once; the total over three shows any shortfall
    // or overrun in what the callback was asked for.
    EXPECT_EQ(read, 3 * 8000);
}

TEST_F(HeadlessAudio, CopiesKeepSettingsAndSourcesLeaveTheMixer) {
    std::size_t before = AudioDevice::Mixer().VoiceCount();
    {
        AudioSource source;
        source.SetClip(Clip(1.0));
        source.SetVolume(0.25f);
        source.SetLoop(true);
        source.Play();
        EXPECT_EQ(AudioDevice::Mixer().VoiceCount(), before + 1);

        auto copy = std::static_pointer_cast<AudioSource>(source.Clone());
        EXPECT_EQ(copy->Clip(), source.Clip());
        EXPECT_FLOAT_EQ(copy->Volume(), 0.25f);
        EXPECT_TRUE(copy->Loop());
        EXPECT_FALSE(copy->IsPlaying());

        Json dump;
        source.WriteDumpFields(dump);
        EXPECT_EQ(dump["clip"], "clip");
        EXPECT_EQ(dump["playing"], true);
        source.SetVolume(7.0f);
        EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    }
    // The source was still looping when its scope closed and no frame ran, so its destruction is
    // what took the voice out.
    EXPECT_EQ(AudioDevice::Mixer().VoiceCount(), before);
}
