#pragma once
// A video clip: the encoded bytes of a media file with a video track, kept in memory and decoded
// by the players that play it. The container and codecs are found from the content.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"
#include "Engine/IO/AssetBundle.h"

namespace Engine {

class VideoClip : public BundleAsset {
public:
    // Fails when the bytes hold no decodable video track.
    static Result<std::shared_ptr<VideoClip>> FromBytes(std::vector<std::uint8_t> bytes, const std::string& name);
    // The clip of a bundle entry, one object per path; none (and an error line) when the entry is
    // missing or not a video.
    static std::shared_ptr<VideoClip> FromBundle(AssetBundle& bundle, const std::string& assetPath);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Seconds; 0 when the container doesn't say (the clip then ends with its last frame).
    double Length() const { return length_; }
    double FrameRate() const { return frameRate_; }
    bool HasAudio() const { return hasAudio_; }
    // None once released.
    std::shared_ptr<const std::vector<std::uint8_t>> Bytes() const { return bytes_; }

    // Frees the bytes: players stop.
    void ReleaseAsset() override { bytes_.reset(); }

    static constexpr int kMaxSide = 8192;

private:
    VideoClip() = default;
    std::string name_;
    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    int width_ = 0, height_ = 0;
    double length_ = 0;
    double frameRate_ = 0;
    bool hasAudio_ = false;
};

}  // namespace Engine
