#include "Engine/Video/VideoClip.h"

#include "Engine/Audio/FFmpegLibrary.h"

#include "Engine/Audio/BundleMedia.h"
#include "Engine/Audio/MediaInput.h"

namespace Engine {

namespace {
const FFmpeg::Api& ff = FFmpeg::Functions();
}  // namespace

std::shared_ptr<VideoClip> VideoClip::FromBytes(std::vector<std::uint8_t> bytes, const std::string& name,
                                                std::string* error) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    auto input = MediaInput::Open(shared, error);
    if (!input) return nullptr;
    int index = input->BestStream(MediaInput::Kind::Video);
    if (index < 0) {
        if (error) *error = "no video track";
        return nullptr;
    }
    const AVStream* stream = input->Format()->streams[index];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide) {
        if (error) *error = "unsupported picture size " + std::to_string(par->width) + "x" + std::to_string(par->height);
        return nullptr;
    }
    // The decoder must exist; the player opens its own.
    std::string decoderError;
    AVCodecContext* probe = input->OpenDecoder(index, &decoderError);
    if (!probe) {
        if (error) *error = decoderError;
        return nullptr;
    }
    ff.avcodec_free_context(&probe);

    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = name;
    clip->bytes_ = std::move(shared);
    clip->width_ = par->width;
    clip->height_ = par->height;
    clip->length_ = input->Duration();
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    clip->hasAudio_ = input->BestStream(MediaInput::Kind::Audio) >= 0;
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromBundle(AssetBundle& bundle, const std::string& assetPath) {
    return LoadBundleMedia<VideoClip>(bundle, assetPath, "Video clip",
                                      [&](const std::vector<std::uint8_t>& bytes, std::string* error) {
                                          return FromBytes(bytes, assetPath, error);
                                      });
}

}  // namespace Engine
