#pragma once
// MP3 decoding: interleaved float samples, with the channel count, rate and exact length known on
// opening, and seeking to any frame. One decoder is used by one thread at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioStream.h"
#include "Engine/Core/Result.h"

namespace Engine {

class Mp3Decoder : public AudioStream {
public:
    // Fails when the data is not MP3 audio: it must start with an MPEG audio frame, at once or after
    // an ID3 tag.
    static Result<std::unique_ptr<Mp3Decoder>> OpenFile(const std::string& path);
    static Result<std::unique_ptr<Mp3Decoder>> OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes);

    ~Mp3Decoder() override;
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return rate_; }
    // Samples per channel.
    std::int64_t Frames() const { return frames_; }
    // In bytes of 32-bit float samples, every channel: Frames() x Channels() x 4.
    std::int64_t Length() const { return frames_ * channels_ * std::int64_t(sizeof(float)); }

    // Fills `count` floats (interleaved); past the end the rest is silence. Returns the floats decoded.
    std::size_t ReadSamples(float* out, std::size_t count);
    // AudioStream: whole frames, stopping at the end.
    int Read(float* out, int frames) override;
    bool Seek(std::int64_t frame) override;

    // Where the decoder reads from (defined with the decoder).
    struct Source;

private:
    Mp3Decoder() = default;
    static Result<std::unique_ptr<Mp3Decoder>> Open(std::unique_ptr<Source> source);

    std::unique_ptr<Source> source_;
    void* handle_ = nullptr;  // mpg123_handle
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t frames_ = 0;
    bool ended_ = false;
};

}  // namespace Engine
