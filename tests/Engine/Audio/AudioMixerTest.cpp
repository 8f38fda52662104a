/*
 * Drives voices through a mixer by hand and compares exact output frames, so timing, gain, looping
 * and streaming are checked without an audio device. Clips are built from functions of the frame
 * index, which lets a sample's value reveal the clip position it came from. Each Mix call moves
 * the playing voices on by the requested frames, and streamed clips also need Pump between mixes
 * to refill their data. The clip tests cover format limits, data ranges and stream callbacks, and
 * the last test runs Mix on a second thread while voices are created, changed and destroyed.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

// Where clip and mixer both run at this rate, one output frame consumes one clip frame, so
// positions can be read straight from frame counts.
constexpr int kRate = 8000;

// A clip in memory whose frame i holds fn(i, channel).
template <class Fn>
std::shared_ptr<AudioClip> MakeClip(int frames, int channels, int rate, Fn fn) {
    auto clip = AudioClip::Create("test", frames, channels, rate);
    std::vector<float> data(std::size_t(frames) * channels);
    for (int i = 0; i < frames; i++)
        for (int c = 0; c < channels; c++) data[std::size_t(i) * channels + c] = fn(i, c);
    clip->SetData(data, 0);
    return clip;
}

// Frame i holds i / 1000, so an output of 0.3 means frame 300 was played. Up to 1000 frames the
// values stay below 1 and are not clamped.
std::shared_ptr<AudioClip> Ramp(int frames, int rate = kRate) {
    return MakeClip(frames, 1, rate, [](int i, int) { return float(i) / 1000.0f; });
}

// Interleaved stereo output, indexed by frame: L(3) is s[6] and R(3) is s[7].
struct Output {
    std::vector<float> s;
    float L(int k) const { return s[2 * std::size_t(k)]; }
    float R(int k) const { return s[2 * std::size_t(k) + 1]; }
};

// Also called with its result ignored, just to move the voices forward by a number of frames.
Output Mix(AudioMixer& m, int frames) {
    Output o;
    o.s.resize(2 * std::size_t(frames));
    m.Mix(o.s.data(), frames);
    return o;
}

}  // namespace

TEST(AudioMixer, SumsSourcesWithTheirGainsMonoOnBothSides) {
    auto mixer = AudioMixer::Create(kRate);
    auto mono = mixer->CreateVoice();
    auto stereo = mixer->CreateVoice();
    mono->SetClip(MakeClip(100, 1, kRate, [](int, int) { return 0.25f; }));
    stereo->SetClip(MakeClip(100, 2, kRate, [](int, int c) { return c == 0 ? 0.5f : -0.5f; }));
    stereo->SetVolume(0.5f);
    mono->Play();
    stereo->Play();
    auto out = Mix(*mixer, 50);
    for (int k : {0, 25, 49}) {
        // The stereo voice gives 0.5 * 0.5 = 0.25 on the left and -0.25 on the right. The mono
        // voice adds 0.25 to both, so the right side cancels to 0.
        EXPECT_FLOAT_EQ(out.L(k), 0.25f + 0.25f);
        EXPECT_FLOAT_EQ(out.R(k), 0.25f - 0.25f);
    }
    EXPECT_EQ(mixer->VoiceCount(), 2u);
    // Destroying a voice removes it from its mixer, with no separate call.
    stereo.reset();
    EXPECT_EQ(mixer->VoiceCount(), 1u);
}

TEST(AudioMixer, OutputIsClampedAndVolumeIsKeptInRange) {
    auto mixer = AudioMixer::Create(kRate);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < 3; i++) {
        voices.push_back(mixer->CreateVoice());
        voices.back()->SetClip(MakeClip(10, 1, kRate, [](int, int) { return 0.6f; }));
        voices.back()->Play();
    }
    // Three voices at 0.6 add up to 1.8, which the output limits to 1.
    EXPECT_FLOAT_EQ(Mix(*mixer, 5).L(0), 1.0f);
    voices[0]->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(voices[0]->Volume(), 1.0f);
    voices[0]->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(voices[0]->Volume(), 0.0f);
    voices[0]->SetVolume(NAN);
    // NaN must not be stored: the volume reads 0, as it did before the call.
    EXPECT_FLOAT_EQ(voices[0]->Volume(), 0.0f);
}

TEST(AudioMixer, VolumeChangeRampsOverTheNextBuffer) {
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    v->SetClip(MakeClip(1000, 1, kRate, [](int, int) { return 1.0f; }));
    v->Play();
    // A volume set before the first buffer applies at once.
    v->SetVolume(0.5f);
    auto first = Mix(*mixer, 100);
    EXPECT_FLOAT_EQ(first.L(0), 0.5f);
    EXPECT_FLOAT_EQ(first.L(99), 0.5f);

    v->SetVolume(0.0f);
    auto ramp = Mix(*mixer, 100);
    EXPECT_FLOAT_EQ(ramp.L(0), 0.5f);
    for (int k = 1; k < 100; k++) EXPECT_LT(ramp.L(k), ramp.L(k - 1)) << k;
    // The gain falls in a straight line, 0.5 * (1 - k / 100), so the last frame is still at 0.005.
    // The target of 0 is reached on the first frame of the next buffer.
    EXPECT_NEAR(ramp.L(99), 0.005f, 1e-5);
    EXPECT_FLOAT_EQ(Mix(*mixer, 10).L(0), 0.0f);
}

TEST(AudioMixer, PauseHoldsThePositionAndResumeGoesOnFromIt) {
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    v->SetClip(Ramp(1000));
    v->Play();
    Mix(*mixer, 300);
    v->Pause();
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_TRUE(v->IsPaused());
    auto paused = Mix(*mixer, 200);
    EXPECT_FLOAT_EQ(paused.L(0), 0.0f);
    EXPECT_FLOAT_EQ(paused.L(199), 0.0f);
    // The 200 frames mixed during the pause don't count, so the position is still 300 frames.
    EXPECT_DOUBLE_EQ(v->Time(), 300.0 / kRate);
    v->Resume();
    EXPECT_TRUE(v->IsPlaying());
    // The next frame is clip frame 300, with nothing skipped or repeated.
    EXPECT_FLOAT_EQ(Mix(*mixer, 1).L(0), 0.3f);
    // Resume of a voice that isn't paused changes nothing; Stop rewinds.
    v->Resume();
    v->Stop();
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_DOUBLE_EQ(v->Time(), 0.0);
}

TEST(AudioMixer, DelayedStartIsPlayingFromTheCallAndStartsOnTheFrame) {
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    v->SetClip(Ramp(100));
    // The delay is in seconds; this one is 100 output frames.
    v->Play(100.0 / kRate);
    EXPECT_TRUE(v->IsPlaying());
    auto out = Mix(*mixer, 60);
    EXPECT_FLOAT_EQ(out.L(59), 0.0f);
    EXPECT_TRUE(v->IsPlaying());
    // A pause inside the delay keeps what is left of it.
    v->Pause();
    Mix(*mixer, 500);
    v->Resume();
    // 60 frames of the delay were used before the pause, so 40 remain. Clip frame 0 lands on
    // output frame 40 and is itself 0, which makes frame 41 the first that can be told from
    // silence.
    out = Mix(*mixer, 50);
    EXPECT_FLOAT_EQ(out.L(39), 0.0f);
    EXPECT_FLOAT_EQ(out.L(41), 0.001f);
    // Time excludes the delay: of these 50 frames, 40 were waiting and 10 played.
    EXPECT_DOUBLE_EQ(v->Time(), 10.0 / kRate);
}

TEST(AudioMixer, EndsAtTheClipsEndOrLoops) {
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    v->SetClip(Ramp(50));
    v->Play();
    auto out = Mix(*mixer, 60);
    EXPECT_FLOAT_EQ(out.L(49), 0.049f);
    EXPECT_FLOAT_EQ(out.L(50), 0.0f);
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_FALSE(v->IsPaused());

    // Play again after the end starts over.
    v->SetLoop(true);
    v->Play();
    out = Mix(*mixer, 120);
    // The second pass starts at frame 50 with no gap: frame 99 holds clip frame 49 and frame 101
    // holds clip frame 1.
    for (int k : {0, 49, 50, 99, 101}) EXPECT_FLOAT_EQ(out.L(k), float(k % 50) / 1000.0f) << k;
    EXPECT_TRUE(v->IsPlaying());
    // Play without a clip does nothing.
    v->SetClip(nullptr);
    v->Play();
    EXPECT_FALSE(v->IsPlaying());
}

TEST(AudioMixer, ResamplesToTheMixerRate) {
    // 4 kHz into 8 kHz: every clip frame lasts two output frames, halfway points interpolated.
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    v->SetClip(Ramp(100, 4000));
    v->Play();
    // Each output frame advances the clip by half a frame, so 198 of them reach position 99, the
    // last clip frame, and the voice still plays. Four more pass the end at 100.
    auto out = Mix(*mixer, 198);
    EXPECT_FLOAT_EQ(out.L(0), 0.0f);
    EXPECT_FLOAT_EQ(out.L(1), 0.0005f);
    EXPECT_FLOAT_EQ(out.L(20), 0.010f);
    EXPECT_TRUE(v->IsPlaying());
    Mix(*mixer, 4);
    EXPECT_FALSE(v->IsPlaying());

    // 44.1 kHz into 48 kHz keeps the duration.
    auto m48 = AudioMixer::Create(48000);
    auto w = m48->CreateVoice();
    w->SetClip(MakeClip(44100, 2, 44100, [](int, int) { return 0.1f; }));
    w->Play();
    // One second of clip is 48000 output frames. The first mix stops 10 short of that and the next
    // goes 10 beyond.
    Mix(*m48, 47990);
    EXPECT_TRUE(w->IsPlaying());
    Mix(*m48, 20);
    EXPECT_FALSE(w->IsPlaying());
}

TEST(AudioMixer, ReleasedClipStopsItsVoices) {
    auto mixer = AudioMixer::Create(kRate);
    auto v = mixer->CreateVoice();
    auto clip = Ramp(1000);
    v->SetClip(clip);
    v->Play();
    Mix(*mixer, 10);
    // The release happens while the voice is playing. The next mix must give silence and end the
    // voice, and the clip then refuses new data.
    clip->ReleaseAsset();
    EXPECT_FLOAT_EQ(Mix(*mixer, 10).L(0), 0.0f);
    EXPECT_FALSE(v->IsPlaying());
    EXPECT_FALSE(clip->SetData(std::vector<float>{1.0f}, 0));
}

TEST(AudioClip, RejectsBadFormatsAndKeepsDataInRange) {
    TestSupport::ConsoleCapture console;
    struct Case {
        std::int64_t frames;
        int channels, rate;
    };
    // The last case is refused because the limit counts samples over all channels: that many
    // frames in stereo is twice the limit.
    for (Case c : {Case{10, 0, 8000}, Case{10, 9, 8000}, Case{10, 1, 0}, Case{10, 1, 999}, Case{-1, 1, 8000},
                   Case{AudioClip::kMaxPcmSamples, 2, 8000}})
        EXPECT_EQ(AudioClip::Create("bad", c.frames, c.channels, c.rate), nullptr) << c.frames << " " << c.channels;
    EXPECT_TRUE(console.Contains("bad format"));

    auto clip = AudioClip::Create("c", 4, 2, 8000);
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 8000);
    std::vector<float> in{1, 2, 3, 4, 5, 6};
    // The count is in floats, not frames, so 3 floats in stereo would be one and a half frames.
    EXPECT_FALSE(clip->SetData(in.data(), 3, 0));   // not whole frames
    EXPECT_FALSE(clip->SetData(in.data(), 2, -1));  // before the start
    // The offset is in frames. Six floats are three frames for positions 2, 3 and 4, but the clip
    // ends after 3, so the values 5 and 6 are lost.
    EXPECT_TRUE(clip->SetData(in, 2));              // the last frame is dropped
    std::vector<float> got(10, 9.0f);
    EXPECT_TRUE(clip->GetData(got.data(), got.size(), 0));
    // Frames 0 and 1 were never set and read as silence. The clip has 8 samples, so the last two
    // of the 10 requested are overwritten with 0 instead of keeping the 9.
    EXPECT_EQ(got, (std::vector<float>{0, 0, 0, 0, 1, 2, 3, 4, 0, 0}));
}

TEST(AudioClip, CallbackStreamIsReadAheadAndRewoundOnPlayAndLoop) {
    auto mixer = AudioMixer::Create(kRate);
    std::vector<int> positions;
    int next = 0;
    // 6000 frames of a counter; the position callback moves the counter.
    auto clip = AudioClip::Create(
        "stream", 6000, 1, kRate,
        [&](float* data, int count) {
            for (int i = 0; i < count; i++) data[i] = float(next++) / 10000.0f;
        },
        [&](int position) {
            positions.push_back(position);
            next = position;
        });
    ASSERT_TRUE(clip->IsStreamed());
    std::vector<float> dummy(2);
    EXPECT_FALSE(clip->GetData(dummy.data(), 1, 0));

    auto v = mixer->CreateVoice();
    v->SetClip(clip);
    v->SetLoop(true);
    v->Play();
    // Play itself rewinds the stream and reads ahead, before any Pump or Mix.
    EXPECT_EQ(positions, std::vector<int>{0});
    EXPECT_GE(next, kRate / 2);  // half a second read ahead at once
    EXPECT_LE(next, 6000);       // never past the clip's length

    Output all;
    // Seven buffers of 1000 frames go 1000 frames into the second pass of the 6000-frame clip.
    // Pumping after each one has the data ready for the next.
    for (int i = 0; i < 7; i++) {
        auto part = Mix(*mixer, 1000);
        all.s.insert(all.s.end(), part.s.begin(), part.s.end());
        mixer->Pump();
    }
    for (int k : {0, 1, 5999, 6000, 6001, 6999}) EXPECT_FLOAT_EQ(all.L(k), float(k % 6000) / 10000.0f) << k;
    // Rewound at Play and at each new pass, the third one already read ahead.
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 0}));
    // Time follows what has been mixed, not how far the stream was read ahead: 7000 - 6000 = 1000
    // frames.
    EXPECT_NEAR(v->Time(), 1000.0 / kRate, 1e-9);
}

TEST(AudioClip, SourcesOfAStreamedClipEachReadTheirOwnStream) {
    // A stream counting from its start, as decoders opened per source do.
    struct Counter : AudioStream {
        int at = 0;
        int Read(float* out, int frames) override {
            // Never reports an end, so it is the clip's length of 2000 frames that has to stop the
            // voices.
            for (int i = 0; i < frames; i++) out[i] = float(at++) / 10000.0f;
            return frames;
        }
        bool Seek(std::int64_t frame) override {
            at = int(frame);
            return true;
        }
    };
    // The function makes a new stream with its own counter each time it is called, so voices
    // sharing the clip don't share a position.
    auto clip = AudioClip::CreateStreamed("s", 2000, 1, kRate, [] { return std::make_unique<Counter>(); });
    auto mixer = AudioMixer::Create(kRate);
    auto a = mixer->CreateVoice();
    auto b = mixer->CreateVoice();
    a->SetClip(clip);
    b->SetClip(clip);
    a->Play();
    Mix(*mixer, 100);
    b->Play();
    auto out = Mix(*mixer, 1);
    // The first voice is at frame 100 and gives 0.01, while the second starts at frame 0 and gives
    // 0. With a shared stream the second would continue from the first one's position.
    EXPECT_FLOAT_EQ(out.L(0), 0.0100f + 0.0f);
    // The end of a stream ends the voice.
    for (int i = 0; i < 10; i++) {
        mixer->Pump();
        Mix(*mixer, 400);
    }
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(b->IsPlaying());
}

TEST(AudioMixer, MixesOnAnotherThreadWhileTheMainThreadDrivesVoices) {
    auto mixer = AudioMixer::Create(kRate);
    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread device([&] {
        std::vector<float> out(2 * 256);
        while (!stop) {
            mixer->Mix(out.data(), 256);
            buffers++;
        }
    });
    auto pcm = Ramp(500);
    auto streamed = AudioClip::Create("s", 4000, 1, kRate, [](float* d, int n) { std::fill(d, d + n, 0.1f); });
    // Both voices are destroyed at the end of each round, possibly while the other thread is
    // mixing. The remainders vary the calls: every third round delays the start by 0.01 s, even
    // rounds loop the stream, and every fourth rewrites clip data that may be playing.
    for (int round = 0; round < 300; round++) {
        auto a = mixer->CreateVoice();
        auto b = mixer->CreateVoice();
        a->SetClip(pcm);
        b->SetClip(streamed);
        a->Play(round % 3 ? 0.0 : 0.01);
        b->SetLoop(round % 2 == 0);
        b->Play();
        a->SetVolume(float(round % 10) / 10);
        mixer->Pump();
        a->Pause();
        a->Resume();
        if (round % 4 == 0) pcm->SetData(std::vector<float>(10, 0.5f), 0);
        b->Stop();
    }
    while (buffers < 10) std::this_thread::yield();
    // The wait above ensures that at least 10 buffers were mixed, even if the rounds finish before
    // the thread gets going. The join must come before the locals go away, because the thread uses
    // them by reference.
    stop = true;
    device.join();
    EXPECT_EQ(mixer->VoiceCount(), 0u);
}
