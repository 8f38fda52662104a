/*
 * Builds small WAV files in memory and uses FFmpeg as the reference for the engine's own WAV
 * decoder. A description of the file goes through the builder to bytes, and the bytes go through
 * both decoders. For plain formats the samples must match exactly; for other files the WAV decoder
 * must refuse, and the general decoder must then succeed or fail just as FFmpeg does.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Audio/FFmpegAudioStream.h"
#include "Engine/Audio/WavDecoder.h"

using namespace Engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as RIFF stores numbers. Bits above the sixteenth are dropped, so a negative
// sample cast to unsigned still leaves its two's complement bytes.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// The size field takes the declared value, not the body's length, and never counts the pad byte.
// An odd body gets that byte so the next chunk starts at an even offset: "abc" takes 8 + 3 + 1
// bytes.
void Chunk(Bytes& b, const char* id, const Bytes& body, std::uint32_t declared) {
    b.insert(b.end(), id, id + 4);
    Put32(b, declared);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1) b.push_back(0);
}

// The defaults describe a valid 8-bit mono file, so a case names only what it changes. Designated
// initialisers must follow the order of these fields, so reordering them breaks the cases.
struct Wav {
    std::uint16_t tag = 1;
    int channels = 1;
    int rate = 11025;
    int bits = 8;
    int frames = 1500;
    std::string before = {};    // a chunk of this many odd bytes before the data, when not empty
    int cut = 0;                // bytes cut from the end of the file
    std::uint32_t mask = 0;     // extensible only
    int validBits = 0;          // extensible only; 0: bits
    std::uint16_t subTag = 1;   // extensible only
};

// A tone with a full-scale peak and a quiet second channel, so clipping and channel order show.
Bytes Make(const Wav& w) {
    int sampleBytes = w.bits / 8;
    Bytes fmt;
    Put16(fmt, w.tag);
    Put16(fmt, std::uint32_t(w.channels));
    Put32(fmt, std::uint32_t(w.rate));
    Put32(fmt, std::uint32_t(w.rate * w.channels * sampleBytes));
    Put16(fmt, std::uint32_t(w.channels * sampleBytes));
    Put16(fmt, std::uint32_t(w.bits));
    if (w.tag == 0xFFFE) {
        // The extension that follows is 22 bytes long: 2 for the valid bits, 4 for the mask, 2 for
        // the sub-tag and 14 for the tail.
        Put16(fmt, 22);
        Put16(fmt, std::uint32_t(w.validBits ? w.validBits : w.bits));
        Put32(fmt, w.mask);
        Put16(fmt, w.subTag);
        const std::uint8_t tail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), tail, tail + 14);
    }
    Bytes data;
    for (int i = 0; i < w.frames; i++) {
        for (int c = 0; c < w.channels; c++) {
            double v = (c == 0 ? 1.0 : 0.25) * std::sin(2 * M_PI * 440.0 * (c + 1) * i / w.rate);
            if (i == 7) v = c == 0 ? -1.0 : 1.0;
            if (w.bits == 8) {
                // A peak of 1.0 gives 128 + 128 = 256, one more than a byte holds, so it clamps to
                // 255; -1.0 gives 0. The 16-bit and 24-bit branches clamp for the same reason.
                data.push_back(std::uint8_t(std::lround(std::clamp(128 + v * 128, 0.0, 255.0))));
            } else if (w.bits == 16) {
                Put16(data, std::uint32_t(std::int16_t(std::clamp(std::lround(v * 32768), -32768L, 32767L))));
            } else if (w.bits == 24) {
                std::int32_t s = std::int32_t(std::clamp(std::lround(v * 8388608), -8388608L, 8388607L));
                data.push_back(std::uint8_t(s));
                Put16(data, std::uint32_t(s >> 8) & 0xFFFF);
            } else {
                float f = float(v);
                std::uint32_t u;
                std::memcpy(&u, &f, 4);
                Put32(data, u);
            }
        }
    }
    Bytes body{'W', 'A', 'V', 'E'};
    Chunk(body, "fmt ", fmt, std::uint32_t(fmt.size()));
    if (!w.before.empty()) Chunk(body, "xtra", Bytes(w.before.begin(), w.before.end()), std::uint32_t(w.before.size()));
    Chunk(body, "data", data, std::uint32_t(data.size()));
    Bytes file{'R', 'I', 'F', 'F'};
    Put32(file, std::uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    // The cut comes after the sizes are written, so the headers still promise the full data. With
    // 1500 stereo 16-bit frames, a cut of 301 leaves 5699 of 6000 bytes: 1424 whole frames and 3
    // bytes over.
    file.resize(file.size() - std::size_t(w.cut));
    return file;
}

struct Decoded {
    int channels = 0, rate = 0;
    std::vector<float> samples;
};

// A failed open is reported here and gives an empty result, so the caller's comparison fails as
// well instead of crashing.
Decoded ThroughFFmpeg(const Bytes& bytes) {
    auto opened = FFmpegAudioStream::Open(std::make_shared<const Bytes>(bytes));
    EXPECT_TRUE(opened) << opened.Error();
    if (!opened) return {};
    auto& s = **opened;
    Decoded d{s.Channels(), s.SampleRate(), {}};
    std::vector<float> chunk(1024 * std::size_t(d.channels));
    // Read counts frames, not floats, so both the buffer and the copied range are scaled by the
    // channel count. Zero or a negative result ends the loop.
    for (int got; (got = s.Read(chunk.data(), 1024)) > 0;)
        d.samples.insert(d.samples.end(), chunk.begin(), chunk.begin() + std::ptrdiff_t(got) * d.channels);
    return d;
}

Decoded FromClip(const AudioClip& clip) {
    Decoded d{clip.Channels(), clip.Frequency(), std::vector<float>(std::size_t(clip.Samples() * clip.Channels()))};
    EXPECT_TRUE(clip.GetData(d.samples.data(), d.samples.size(), 0));
    return d;
}

void ExpectSame(const Decoded& got, const Decoded& want) {
    EXPECT_EQ(got.channels, want.channels);
    EXPECT_EQ(got.rate, want.rate);
    // The loop below indexes both vectors by one counter, so unequal sizes have to end the helper
    // here.
    ASSERT_EQ(got.samples.size(), want.samples.size());
    int diff = 0;
    for (std::size_t i = 0; i < got.samples.size(); i++) {
        // Exact comparison is meant: both decoders must scale samples alike. Only the first three
        // differences are printed, to keep a wholly wrong decode readable.
        if (got.samples[i] != want.samples[i] && diff++ < 3)
            ADD_FAILURE() << "sample " << i << ": " << got.samples[i] << " vs " << want.samples[i];
        EXPECT_LE(std::fabs(got.samples[i]), 1.0f);
    }
}

}  // namespace

TEST(WavDecoder, ReadsPlainPcmAsFFmpegDoes) {
    struct Case {
        const char* why;
        Wav wav;
    };
    const Case cases[] = {
        {"8-bit unsigned mono, the demo's sounds", {}},
        {"16-bit signed stereo", {.channels = 2, .rate = 44100, .bits = 16}},
        {"32-bit float stereo", {.tag = 3, .channels = 2, .rate = 22050, .bits = 32}},
        {"odd-sized chunk before the data is padded", {.bits = 16, .before = "abc"}},
        {"data cut short, mid frame", {.channels = 2, .bits = 16, .cut = 301}},
        {"data cut short, whole frames", {.cut = 200}},
        {"extensible with the default layout", {.tag = 0xFFFE, .channels = 2, .bits = 16, .mask = 0x3}},
        {"extensible float, no layout", {.tag = 0xFFFE, .bits = 32, .subTag = 3}},
        {"lowest rate", {.rate = AudioClip::kMinFrequency, .bits = 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Bytes bytes = Make(c.wav);
        auto clip = WavDecoder::DecodeClip(bytes, "w");
        ASSERT_TRUE(clip) << clip.Error();
        EXPECT_FALSE((*clip)->IsStreamed());
        ExpectSame(FromClip(**clip), ThroughFFmpeg(bytes));
        auto decoded = AudioDecoder::DecodeClip(std::make_shared<const Bytes>(bytes), "w");
        ASSERT_TRUE(decoded) << decoded.Error();
        EXPECT_EQ((*decoded)->Samples(), (*clip)->Samples());
    }
}

TEST(WavDecoder, LeavesOtherWaveToFFmpeg) {
    struct Case {
        const char* why;
        Bytes bytes;
        bool ffmpegReads;
    };
    Bytes badFmt = Make({.bits = 16});
    // Offset 16 is the low byte of the fmt chunk's size, after "RIFF", the file size, "WAVE" and
    // "fmt " at 4 bytes each. It drops from 16 to 8.
    badFmt[16] = 8;  // fmt chunk too short for its fields
    Bytes wrongAlign = Make({.channels = 2, .bits = 16});
    // The fmt body starts at 20 and its block align 12 bytes later, at 32. A stereo 16-bit frame
    // takes 4 bytes, so 3 can't be right.
    wrongAlign[32] = 3;  // block align not a whole frame
    Bytes noData = Make({.frames = 0});
    // With no frames the data chunk is just its 8-byte header, so this removes the whole chunk.
    noData.resize(noData.size() - 8);
    const Case cases[] = {
        {"24-bit PCM", Make({.bits = 24}), true},
        {"more channels than stereo are mixed down by FFmpeg", Make({.channels = 4, .bits = 16}), true},
        {"extensible with a speaker layout of its own", Make({.tag = 0xFFFE, .bits = 16, .mask = 0x1}), true},
        {"extensible with fewer valid bits", Make({.tag = 0xFFFE, .bits = 16, .validBits = 12}), true},
        {"rate below the clip's bounds", Make({.rate = 500}), false},
        {"fmt chunk too short", badFmt, false},
        {"block align off", wrongAlign, true},
        {"no data chunk", noData, false},
        {"header only", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(WavDecoder::DecodeClip(c.bytes, "w"));
        auto viaFFmpeg = FFmpegAudioStream::Open(std::make_shared<const Bytes>(c.bytes));
        auto decoded = AudioDecoder::DecodeClip(std::make_shared<const Bytes>(c.bytes), "w");
        // The general decoder is held to FFmpeg's own verdict first, then to the one in the table,
        // so a change in FFmpeg's behaviour shows up separately.
        EXPECT_EQ(bool(decoded), bool(viaFFmpeg));
        EXPECT_EQ(bool(decoded), c.ffmpegReads);
        if (c.ffmpegReads) {
            ASSERT_TRUE(decoded) << decoded.Error();
            ASSERT_TRUE(viaFFmpeg);
            EXPECT_EQ((*decoded)->Channels(), (*viaFFmpeg)->Channels());
            EXPECT_EQ((*decoded)->Frequency(), (*viaFFmpeg)->SampleRate());
        }
    }
}
