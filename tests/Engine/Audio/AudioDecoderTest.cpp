/*
 * Decodes small media fixtures and checks the samples against independent references: FFmpeg's
 * output, a straight read of the same data, and the frequency of the known tones. The helpers load
 * a fixture, drain a stream into one interleaved vector and measure its pitch. Later tests climb
 * the layers, from the MP3 decoder to clips chosen by content, then to playback through a mixer
 * and lookup in an asset bundle. File names and contents are mismatched in places, so a decoder
 * picked by extension would fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioVoice.h"
#include "Engine/Audio/FFmpegAudioStream.h"
#include "Engine/Audio/Mp3Decoder.h"
#include "Engine/IO/AssetBundle.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

using namespace Engine;

namespace {

std::string Fixture(const std::string& name) { return (TestSupport::SourceDir() / "tests/fixtures/media" / name).string(); }

std::shared_ptr<const std::vector<std::uint8_t>> Bytes(const std::string& name) {
    std::string s = TestSupport::ReadFile(Fixture(name));
    return std::make_shared<const std::vector<std::uint8_t>>(s.begin(), s.end());
}

// Takes a short read as the end of the stream. A stream whose length is an exact multiple of 1000
// frames needs one more read, which returns 0 and appends nothing.
std::vector<float> ReadAll(AudioStream& stream, int channels) {
    std::vector<float> out;
    std::vector<float> chunk(1000 * std::size_t(channels));
    for (;;) {
        int got = stream.Read(chunk.data(), 1000);
        out.insert(out.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got) * channels);
        if (got < 1000) return out;
    }
}

// Zero crossings upwards per second of one channel: the tone's frequency.
double Frequency(const std::vector<float>& s, int channels, int channel, int rate) {
    int ups = 0;
    std::size_t frames = s.size() / std::size_t(channels);
    for (std::size_t i = 1; i < frames; i++)
        if (s[(i - 1) * channels + channel] < 0 && s[i * channels + channel] >= 0) ups++;
    // For 220 upward crossings in 22050 frames at 44100 Hz this gives 440. In such a half-second
    // clip one crossing more or less moves the result by 2 Hz, which the tests' tolerance of 3 Hz
    // absorbs.
    return ups * double(rate) / double(frames);
}

}  // namespace

TEST(Mp3Decoder, DecodesAsFFmpegDoes) {
    struct Case {
        const char* file;
        int channels, rate;
        double seconds;
        std::vector<double> tones;  // per channel
    };
    for (const Case& c : {Case{"sine440_mono.mp3", 1, 22050, 1.0, {440}}, Case{"sine_stereo.mp3", 2, 44100, 0.5, {440, 660}}}) {
        SCOPED_TRACE(c.file);
        auto opened = Mp3Decoder::OpenFile(Fixture(c.file));
        ASSERT_TRUE(opened) << opened.Error();
        auto& mp3 = **opened;
        EXPECT_EQ(mp3.Channels(), c.channels);
        EXPECT_EQ(mp3.SampleRate(), c.rate);
        EXPECT_EQ(mp3.Frames(), std::int64_t(c.seconds * c.rate));  // encoder delay and padding trimmed
        // Length is in bytes, with four per float sample: the stereo case has 22050 frames, so
        // 22050 * 2 * 4 = 176400.
        EXPECT_EQ(mp3.Length(), mp3.Frames() * c.channels * 4);

        auto ours = ReadAll(mp3, c.channels);
        auto ff = FFmpegAudioStream::Open(Bytes(c.file));
        ASSERT_TRUE(ff) << ff.Error();
        auto theirs = ReadAll(**ff, c.channels);
        // Must stop the test on a mismatch, because the loop below indexes both vectors by the
        // size of the first.
        ASSERT_EQ(ours.size(), theirs.size());
        double worst = 0;
        for (std::size_t i = 0; i < ours.size(); i++) worst = std::max(worst, double(std::fabs(ours[i] - theirs[i])));
        EXPECT_LT(worst, 1e-5);
        // The stereo fixture has a different tone on each side, so swapped or mixed channels would
        // show up here.
        for (int ch = 0; ch < c.channels; ch++) EXPECT_NEAR(Frequency(ours, c.channels, ch, c.rate), c.tones[ch], 3.0);
    }
}

TEST(Mp3Decoder, SeeksToTheSampleAndReadsFromMemoryAsFromAFile) {
    auto file = Mp3Decoder::OpenFile(Fixture("sine_stereo.mp3"));
    auto opened = Mp3Decoder::OpenMemory(Bytes("sine_stereo.mp3"));
    ASSERT_TRUE(file && opened);
    auto& memory = *opened;
    auto linear = ReadAll(**file, 2);
    // This also leaves the memory decoder at its end, so the first seek below has to go backwards.
    EXPECT_EQ(ReadAll(*memory, 2), linear);

    for (std::int64_t frame : {std::int64_t(0), std::int64_t(1), std::int64_t(5000), std::int64_t(20000),
                               memory->Frames() - 10}) {
        ASSERT_TRUE(memory->Seek(frame));
        // Room for 10 stereo frames. The fill value 7 is far from any expected sample, so one left
        // unwritten fails the comparison. The last start, 10 frames before the end, reads exactly
        // up to the final sample.
        std::vector<float> part(20, 7.0f);
        memory->ReadSamples(part.data(), part.size());
        for (std::size_t i = 0; i < part.size(); i++) {
            std::size_t at = std::size_t(frame) * 2 + i;
            float expected = at < linear.size() ? linear[at] : 0.0f;  // past the end: silence
            EXPECT_NEAR(part[i], expected, 1e-4) << frame << " " << i;
        }
    }
    // A seek past the end lands at the end.
    ASSERT_TRUE(memory->Seek(memory->Frames() + 100));
    float tail[4];
    EXPECT_EQ(memory->ReadSamples(tail, 4), 0u);
}

TEST(Mp3Decoder, RefusesWhatIsNotMp3AndSurvivesATruncatedFile) {
    auto missing = Mp3Decoder::OpenFile(Fixture("missing.mp3"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Error().find("can't open"), std::string::npos);
    for (const char* other : {"sine440.ogg", "red_blue.mp4"}) {
        auto refused = Mp3Decoder::OpenMemory(Bytes(other));
        EXPECT_FALSE(refused) << other;
        EXPECT_FALSE(refused.Error().empty());
    }
    EXPECT_FALSE(Mp3Decoder::OpenMemory(std::make_shared<const std::vector<std::uint8_t>>()));

    auto whole = Bytes("sine440_mono.mp3");
    // The fixture must be at least 3000 bytes long for this range to be valid. A cut file still
    // opens and yields what can be decoded, which is fewer than the 22050 samples of the whole
    // second.
    auto cut = std::make_shared<const std::vector<std::uint8_t>>(whole->begin(), whole->begin() + 3000);
    auto mp3 = Mp3Decoder::OpenMemory(cut);
    ASSERT_TRUE(mp3) << mp3.Error();
    auto samples = ReadAll(**mp3, 1);
    EXPECT_GT(samples.size(), 0u);
    EXPECT_LT(samples.size(), 22050u);
}

TEST(AudioDecoder, FindsTheFormatFromTheContent) {
    auto decoded = AudioDecoder::DecodeClip(Bytes("sine_stereo.mp3"), "a.ogg");
    ASSERT_TRUE(decoded) << decoded.Error();
    const auto& mp3 = *decoded;
    // MP3 content becomes a streamed clip, while the Ogg content below is decoded into memory and
    // can be read back with GetData.
    EXPECT_TRUE(mp3->IsStreamed());
    EXPECT_EQ(mp3->Name(), "a.ogg");
    EXPECT_EQ(mp3->Channels(), 2);
    EXPECT_EQ(mp3->Frequency(), 44100);
    // Samples counts per channel: half a second at 44100 Hz is 22050, although the stereo data
    // holds 44100 floats.
    EXPECT_EQ(mp3->Samples(), 22050);

    decoded = AudioDecoder::DecodeClip(Bytes("sine440.ogg"), "b.mp3");
    ASSERT_TRUE(decoded) << decoded.Error();
    const auto& ogg = *decoded;
    EXPECT_FALSE(ogg->IsStreamed());
    EXPECT_EQ(ogg->Channels(), 1);
    EXPECT_EQ(ogg->Frequency(), 22050);
    EXPECT_NEAR(double(ogg->Samples()), 11025.0, 512.0);  // less the codec's priming
    std::vector<float> data(std::size_t(ogg->Samples()));
    ASSERT_TRUE(ogg->GetData(data.data(), data.size(), 0));
    EXPECT_NEAR(Frequency(data, 1, 0, 22050), 440.0, 3.0);

    for (auto bad : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(5000, 0x5A),
                     std::vector<std::uint8_t>{0xFF, 0xFB, 0x90, 0x00, 1, 2, 3}}) {
        auto refused = AudioDecoder::DecodeClip(std::make_shared<const std::vector<std::uint8_t>>(bad), "x");
        EXPECT_FALSE(refused);
        EXPECT_FALSE(refused.Error().empty());
    }
}

TEST(AudioDecoder, StreamedMp3ClipPlaysItsSamplesThroughTheMixer) {
    auto bytes = Bytes("sine440_mono.mp3");
    auto decoded = AudioDecoder::DecodeClip(bytes, "music");
    ASSERT_TRUE(decoded);
    auto clip = *decoded;
    // The temporary decoder lives until the end of this full expression, so the reference passed
    // to ReadAll stays valid while it reads.
    auto reference = ReadAll(**Mp3Decoder::OpenMemory(bytes), 1);

    // The mixer runs at the clip's own rate, so nothing is resampled and output frame i can be
    // compared directly with reference sample i.
    auto mixer = AudioMixer::Create(22050);
    auto v = mixer->CreateVoice();
    v->SetClip(clip);
    v->Play();
    std::vector<float> out;
    std::vector<float> part(2 * 2048);
    while (v->IsPlaying()) {
        // Pumping before each mix keeps the streamed voice supplied with decoded data.
        mixer->Pump();
        mixer->Mix(part.data(), 2048);
        out.insert(out.end(), part.begin(), part.end());
        // Stops the loop if the voice never ends. Output has two floats per frame, so the limit is
        // twice the clip's length.
        ASSERT_LT(out.size(), 4 * reference.size());
    }
    for (std::size_t i : {std::size_t(0), std::size_t(1000), std::size_t(15000), reference.size() - 1}) {
        EXPECT_FLOAT_EQ(out[2 * i], reference[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], reference[i]) << i;
    }
    EXPECT_FLOAT_EQ(out[2 * reference.size()], 0.0f);
}

TEST(AudioDecoder, BundleClipsAreDecodedByContentOncePerPath) {
    TestSupport::TempDir dir;
    std::string path = (dir.Path() / "bundle.ab").string();
    auto text = [](const std::string& name) { return TestSupport::ReadFile(Fixture(name)); };
    ZipFixture::WriteZip(path, {{"Assets/music.ogg", text("sine_stereo.mp3")},
                                {"Assets/sfx.mp3", text("sine440.ogg")},
                                {"Assets/notes.mp3", "not a sound at all"}});
    auto bundle = AssetBundle::LoadFromFile(path);
    ASSERT_TRUE(bundle);
    // Capture starts after the bundle is loaded, so the check for no output below covers just the
    // two good clips.
    TestSupport::ConsoleCapture console;

    auto music = AudioClip::FromBundle(*bundle, "Assets/music.ogg");
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->IsStreamed());
    // The second request returns the same clip object, not a newly decoded one.
    EXPECT_EQ(AudioClip::FromBundle(*bundle, "Assets/music.ogg"), music);
    auto sfx = AudioClip::FromBundle(*bundle, "Assets/sfx.mp3");
    ASSERT_TRUE(sfx);
    EXPECT_FALSE(sfx->IsStreamed());
    EXPECT_TRUE(console.Lines().empty());

    // An entry that can't be decoded and a path that isn't in the bundle both give null, but each
    // logs its own message.
    EXPECT_EQ(AudioClip::FromBundle(*bundle, "Assets/notes.mp3"), nullptr);
    EXPECT_TRUE(console.Contains("Audio clip Assets/notes.mp3 of bundle"));
    EXPECT_EQ(AudioClip::FromBundle(*bundle, "Assets/none.mp3"), nullptr);
    EXPECT_TRUE(console.Contains("Audio clip Assets/none.mp3 is not in bundle"));

    // Unloading with its objects releases the clips: they hold nothing more.
    bundle->Unload(true);
    // The pointers held here can still be used after the unload: the in-memory clip reports no
    // samples and the streamed one opens no stream.
    EXPECT_EQ(sfx->Samples(), 0);
    EXPECT_EQ(music->OpenStream(), nullptr);
}
