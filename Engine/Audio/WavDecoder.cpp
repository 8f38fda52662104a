/*
 * Turns a RIFF/WAVE file in memory into an audio clip in one pass. DecodeClip walks the chunks,
 * has ReadFormat check and reduce the format, and stops at the data chunk; Sample then converts
 * the values one by one to floats. The format has to come before the data, since the frame size
 * and the conversion both depend on it. Anything outside the few supported forms returns a failure
 * instead of a guess.
 */
#include "Engine/Audio/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAVE numbers are little-endian; putting them together byte by byte works at odd addresses and on
// any host.
std::uint16_t U16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// The fmt chunk, reduced to plain PCM or float; false for anything else.
bool ReadFormat(const std::uint8_t* p, std::size_t size, Format& f) {
    if (size < 16) return false;
    f.tag = U16(p);
    f.channels = U16(p + 2);
    // Capped so that a huge rate can't turn negative as an int; the range check below then refuses
    // it.
    f.rate = int(std::min<std::uint32_t>(U32(p + 4), 0x7FFFFFFF));
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // Only the plain forms: every bit valid, no speaker layout beyond the default one.
        static constexpr std::uint8_t kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        // The extended form needs 40 bytes, of which 22 follow the extension's size field.
        if (size < 40 || U16(p + 16) < 22) return false;
        std::uint16_t valid = U16(p + 18);
        std::uint32_t mask = U32(p + 20);
        // The first two bytes of the sub-format hold the real tag and the other 14 must match the
        // fixed tail. The tag then goes through the same checks as a plain one.
        std::uint16_t sub = U16(p + 24);
        if (std::memcmp(p + 26, kGuidTail, sizeof kGuidTail) != 0) return false;
        if (valid != f.bits) return false;
        std::uint32_t defaultMask = f.channels == 1 ? 0x4 : 0x3;
        if (mask != 0 && mask != defaultMask) return false;
        f.tag = sub;
    }
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) return false;
    // FFmpeg mixes more than two channels down to stereo: those stay with it.
    if (f.channels < 1 || f.channels > 2) return false;
    if (f.rate < AudioClip::kMinFrequency || f.rate > AudioClip::kMaxFrequency) return false;
    // Frames must be packed without padding: 16-bit stereo needs exactly 2 x 2 = 4 bytes. This
    // also means the frame size is never 0 when DecodeClip divides by it.
    return f.blockAlign == f.channels * (f.bits / 8);
}

float Sample(const Format& f, const std::uint8_t* p) {
    switch (f.bits) {
        // Unsigned 8-bit samples centre on 128: 0 becomes -1, 128 becomes 0 and 255 becomes
        // 0.9921875.
        case 8: return float(int(p[0]) - 128) * (1.0f / 128.0f);
        case 16: return float(std::int16_t(U16(p))) * (1.0f / 32768.0f);
        default: {
            std::uint32_t u = U32(p);
            float v;
            // Copies the bit pattern as it is, so float samples beyond -1 to 1 are not clipped.
            std::memcpy(&v, &u, sizeof v);
            return v;
        }
    }
}

}  // namespace

Result<std::shared_ptr<AudioClip>> WavDecoder::DecodeClip(const std::vector<std::uint8_t>& bytes,
                                                          const std::string& name) {
    const std::size_t n = bytes.size();
    const std::uint8_t* b = bytes.data();
    if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return Fail("not WAVE");
    Format format;
    bool haveFormat = false;
    std::size_t dataAt = 0, dataSize = 0;
    bool haveData = false;
    // Chunks up to the data: the RIFF size is often wrong in files cut short, so the bytes bound the walk.
    for (std::size_t at = 12; !haveData && n - at >= 8;) {
        const std::uint8_t* head = b + at;
        std::size_t size = U32(head + 4);
        std::size_t body = at + 8;
        std::size_t left = n - body;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            // A second format chunk is refused, as is one that runs past the bytes.
            if (haveFormat || size > left || !ReadFormat(b + body, size, format)) return Fail("unsupported WAVE format");
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (!haveFormat || size == 0) return Fail("no WAVE format before the data");
            dataAt = body;
            // A data chunk may claim more than there is, as in a file cut short; what is present
            // gets used.
            dataSize = std::min(size, left);
            haveData = true;
        }
        if (size > left) break;
        // Chunks start at even offsets, so a body of 17 bytes is followed by one byte of padding
        // that its size doesn't count.
        at = body + size + (size & 1);
        if (at > n) break;
    }
    if (!haveData) return Fail("no WAVE data");

    const std::size_t frameBytes = std::size_t(format.blockAlign);
    // A partial last frame is dropped: 1003 bytes of 16-bit stereo make 250 frames, with 3 bytes
    // left over.
    const std::int64_t frames = std::int64_t(dataSize / frameBytes);
    // Tested before the allocation, so an oversized file fails without the memory being asked for.
    if (frames * format.channels > AudioClip::kMaxPcmSamples) return Fail("too long to hold in memory");
    std::vector<float> samples(std::size_t(frames) * std::size_t(format.channels));
    const std::size_t sampleBytes = std::size_t(format.bits / 8);
    for (std::size_t i = 0; i < samples.size(); i++) samples[i] = Sample(format, b + dataAt + i * sampleBytes);
    auto clip = AudioClip::Create(name, frames, format.channels, format.rate);
    if (!clip) return Fail("bad audio format");
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace Engine
