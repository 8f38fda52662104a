/*
 * Tries the decoders in turn on the content of the bytes: MP3, then plain WAVE, then FFmpeg.
 * Streamed clips keep the encoded bytes in a shared pointer held by their factory, and each stream
 * decodes from them separately. The other formats are read to the end into a clip in memory.
 * Failures come back as a Result with a short reason.
 */
#include "Engine/Audio/AudioDecoder.h"

#include "Engine/Audio/FFmpegAudioStream.h"
#include "Engine/Audio/Mp3Decoder.h"
#include "Engine/Audio/WavDecoder.h"

namespace Engine {

namespace {

Result<std::shared_ptr<AudioClip>> Streamed(const std::string& name, std::int64_t frames, int channels, int rate,
                                            AudioClip::StreamFactory open) {
    auto clip = AudioClip::CreateStreamed(name, frames, channels, rate, std::move(open));
    if (!clip) return Fail("bad audio format");
    return clip;
}

}  // namespace

Result<std::shared_ptr<AudioClip>> AudioDecoder::DecodeClip(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                            const std::string& name) {
    if (!bytes || bytes->empty()) return Fail("no data");
    // This decoder is opened only to learn the length and format, and goes at the end of the
    // block. The factory opens a fresh one for each stream, so sources don't share a position.
    if (auto mp3 = Mp3Decoder::OpenMemory(bytes)) {
        const auto& d = *mp3.Value();
        return Streamed(name, d.Frames(), d.Channels(), d.SampleRate(), [bytes]() -> std::unique_ptr<AudioStream> {
            return Mp3Decoder::OpenMemory(bytes).ValueOr(nullptr);
        });
    }
    // Plain PCM WAVE is read here, so that short sounds don't load FFmpeg.
    if (auto wav = WavDecoder::DecodeClip(*bytes, name)) return wav;
    auto stream = FFmpegAudioStream::Open(bytes);
    if (!stream) return Fail(stream.Error());
    auto& s = *stream.Value();
    return ReadAll(s, name, s.Channels(), s.SampleRate());
}

Result<std::shared_ptr<AudioClip>> AudioDecoder::StreamTrack(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                             const std::string& name) {
    auto opened = FFmpegAudioStream::Open(bytes);
    if (!opened) return Fail(opened.Error());
    // An estimate of 480000 frames at 48000 Hz gives a clip of 528000. Without an estimate the
    // length is 2^28 frames, which CreateStreamed accepts for more than one channel too, as it
    // sets no upper limit.
    const auto& stream = *opened.Value();
    // The container's duration is an estimate: a second more lets the track run to its real end.
    std::int64_t frames = stream.EstimatedFrames() > 0 ? stream.EstimatedFrames() + stream.SampleRate()
                                                       : AudioClip::kMaxPcmSamples;
    return Streamed(name, frames, stream.Channels(), stream.SampleRate(), [bytes]() -> std::unique_ptr<AudioStream> {
        return FFmpegAudioStream::Open(bytes).ValueOr(nullptr);
    });
}

Result<std::shared_ptr<AudioClip>> AudioDecoder::ReadAll(AudioStream& stream, const std::string& name, int channels,
                                                         int frequency) {
    if (channels < 1) return Fail("no channels");
    std::vector<float> samples;
    constexpr int kChunk = 8192;
    for (;;) {
        std::size_t at = samples.size();
        // Tested for a whole chunk before the buffer grows, so it never holds more than
        // kMaxPcmSamples floats.
        if (std::int64_t(at) + std::int64_t(kChunk) * channels > AudioClip::kMaxPcmSamples)
            return Fail("too long to hold in memory");
        samples.resize(at + std::size_t(kChunk) * channels);
        int got = stream.Read(samples.data() + at, kChunk);
        // Cuts the buffer back to what was read: in stereo, with at 16384 and got 100, it grows to
        // 32768 and ends at 16584. A negative count is taken as 0, which keeps the earlier chunks
        // and ends the loop.
        samples.resize(at + std::size_t(std::max(got, 0)) * channels);
        if (got < kChunk) break;
    }
    // The size is a multiple of the channels, so the division is exact and SetData gets whole
    // frames.
    auto clip = AudioClip::Create(name, std::int64_t(samples.size() / std::size_t(channels)), channels, frequency);
    if (!clip) return Fail("bad audio format");
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace Engine
