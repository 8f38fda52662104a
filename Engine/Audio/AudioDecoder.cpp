#include "Engine/Audio/AudioDecoder.h"

#include "Engine/Audio/FFmpegAudioStream.h"
#include "Engine/Audio/Mp3Decoder.h"

namespace Engine {

std::shared_ptr<AudioClip> AudioDecoder::DecodeClip(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                    const std::string& name, std::string* error) {
    if (!bytes || bytes->empty()) {
        if (error) *error = "no data";
        return nullptr;
    }
    if (auto mp3 = Mp3Decoder::OpenMemory(bytes)) {
        return AudioClip::CreateStreamed(name, mp3->Frames(), mp3->Channels(), mp3->SampleRate(),
                                         [bytes]() -> std::unique_ptr<AudioStream> { return Mp3Decoder::OpenMemory(bytes); });
    }
    auto stream = FFmpegAudioStream::Open(bytes, error);
    if (!stream) return nullptr;
    return ReadAll(*stream, name, stream->Channels(), stream->SampleRate(), error);
}

std::shared_ptr<AudioClip> AudioDecoder::StreamTrack(std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                                     const std::string& name, std::string* error) {
    auto stream = FFmpegAudioStream::Open(bytes, error);
    if (!stream) return nullptr;
    // The container's duration is an estimate: a second more lets the track run to its real end.
    std::int64_t frames = stream->EstimatedFrames() > 0 ? stream->EstimatedFrames() + stream->SampleRate()
                                                        : AudioClip::kMaxPcmSamples;
    return AudioClip::CreateStreamed(name, frames, stream->Channels(), stream->SampleRate(),
                                     [bytes]() -> std::unique_ptr<AudioStream> { return FFmpegAudioStream::Open(bytes); });
}

std::shared_ptr<AudioClip> AudioDecoder::ReadAll(AudioStream& stream, const std::string& name, int channels,
                                                 int frequency, std::string* error) {
    if (channels < 1) {
        if (error) *error = "no channels";
        return nullptr;
    }
    std::vector<float> samples;
    constexpr int kChunk = 8192;
    for (;;) {
        std::size_t at = samples.size();
        if (std::int64_t(at) + std::int64_t(kChunk) * channels > AudioClip::kMaxPcmSamples) {
            if (error) *error = "too long to hold in memory";
            return nullptr;
        }
        samples.resize(at + std::size_t(kChunk) * channels);
        int got = stream.Read(samples.data() + at, kChunk);
        samples.resize(at + std::size_t(std::max(got, 0)) * channels);
        if (got < kChunk) break;
    }
    auto clip = AudioClip::Create(name, std::int64_t(samples.size() / std::size_t(channels)), channels, frequency);
    if (!clip) {
        if (error) *error = "bad audio format";
        return nullptr;
    }
    clip->SetData(samples, 0);
    return clip;
}

}  // namespace Engine
