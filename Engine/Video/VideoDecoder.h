#pragma once
// The video track of media bytes decoded through FFmpeg, frame by frame in presentation order, and
// drawn as RGBA into a texture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/MediaInput.h"
#include "Engine/Core/Result.h"
#include "Engine/Graphics/Texture.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Engine {

class VideoDecoder {
public:
    // Fails when the bytes hold no decodable video track.
    static Result<std::unique_ptr<VideoDecoder>> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Draws into `texture` the last frame whose time is at or before `seconds` (from the clip's
    // start), when it differs from the one drawn before; frames skipped over are not converted.
    // True when the texture changed.
    bool ShowUpTo(double seconds, Texture& texture);
    // Every frame has been decoded and the last one shown.
    bool Ended() const { return ended_ && !pendingValid_; }
    // The time the last shown frame stops being current: its start plus one frame.
    double ShownUntil() const { return shownUntil_; }

private:
    VideoDecoder() = default;
    // Decodes the next frame into pending_; false at the end of the track.
    bool DecodePending();
    void Draw(Texture& texture);

    std::unique_ptr<MediaInput> input_;
    int stream_ = -1;
    double timeBase_ = 0;
    std::int64_t startPts_ = 0;
    double frameDuration_ = 0;
    AVCodecContext* codec_ = nullptr;
    AVFrame* pending_ = nullptr;  // the next frame, decoded ahead
    AVFrame* current_ = nullptr;  // the frame due now, not drawn yet
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    bool pendingValid_ = false;
    double pendingTime_ = 0;
    bool flushed_ = false;
    bool ended_ = false;
    double shownUntil_ = 0;
};

}  // namespace Engine
