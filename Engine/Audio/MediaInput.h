#pragma once
// An FFmpeg demuxer over bytes in memory: the container format is found from the content. Opening
// one loads the FFmpeg libraries (FFmpegLibrary) on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"

struct AVFormatContext;
struct AVIOContext;
struct AVCodecContext;
struct AVPacket;

namespace Engine {

class MediaInput {
public:
    enum class Kind { Audio, Video };

    // Fails when FFmpeg is missing or can't read the bytes as media.
    static Result<std::unique_ptr<MediaInput>> Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes);
    ~MediaInput();
    MediaInput(const MediaInput&) = delete;
    MediaInput& operator=(const MediaInput&) = delete;

    AVFormatContext* Format() const { return format_; }
    const std::shared_ptr<const std::vector<std::uint8_t>>& Bytes() const { return bytes_; }
    // The stream FFmpeg would pick for the kind, or -1.
    int BestStream(Kind kind) const;
    // A decoder opened for the stream (the caller frees it); fails when there is no decoder for it.
    Result<AVCodecContext*> OpenDecoder(int streamIndex) const;
    // Reads packets until one of the stream is sent to the decoder (a damaged packet is skipped);
    // at the end of the input sends the flush packet and returns false.
    bool SendNextPacket(AVCodecContext* codec, int streamIndex, AVPacket* packet) const;
    // Seconds; 0 when the container doesn't say.
    double Duration() const;

    // An FFmpeg error code as text.
    static std::string ErrorText(int code);

private:
    MediaInput() = default;
    static int ReadPacket(void* opaque, std::uint8_t* buffer, int size);
    static std::int64_t SeekTo(void* opaque, std::int64_t offset, int whence);

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::size_t pos_ = 0;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
};

}  // namespace Engine
