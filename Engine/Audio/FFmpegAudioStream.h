#pragma once
// The first audio track of media bytes decoded through FFmpeg into interleaved floats at the
// track's own rate; more than two channels are mixed down to stereo.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioStream.h"
#include "Engine/Audio/MediaInput.h"
#include "Engine/Core/Result.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace Engine {

class FFmpegAudioStream : public AudioStream {
public:
    // Fails when the bytes hold no decodable audio track.
    static Result<std::unique_ptr<FFmpegAudioStream>> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~FFmpegAudioStream() override;
    FFmpegAudioStream(const FFmpegAudioStream&) = delete;
    FFmpegAudioStream& operator=(const FFmpegAudioStream&) = delete;

    int Channels() const { return channels_; }
    int SampleRate() const { return rate_; }
    // From the container's duration; 0 when unknown.
    std::int64_t EstimatedFrames() const { return estimatedFrames_; }

    int Read(float* out, int frames) override;
    // Starts over and skips to the frame.
    bool Seek(std::int64_t frame) override;

private:
    FFmpegAudioStream() = default;
    Result<void> Start();
    void Close();
    // Decodes the next frame into pending_; false at the end.
    bool DecodeMore();

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::unique_ptr<MediaInput> input_;
    int stream_ = -1;
    AVCodecContext* codec_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int channels_ = 0;
    int rate_ = 0;
    std::int64_t estimatedFrames_ = 0;
    std::vector<float> pending_;
    std::size_t pendingPos_ = 0;  // floats already handed out
    bool flushed_ = false;        // the decoder was told the input ended
    bool ended_ = false;
    std::int64_t framesRead_ = 0;
};

}  // namespace Engine
