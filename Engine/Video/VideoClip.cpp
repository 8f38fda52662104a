/*
 * Checks that media bytes hold a video track of a supported size with a working decoder, then
 * keeps the bytes together with the facts read from them. Nothing is decoded here. FromBundle goes
 * through the same checks by passing FromBytes to the bundle loader.
 */
#include "Engine/Video/VideoClip.h"

#include "Engine/Audio/FFmpegLibrary.h"

#include "Engine/Audio/BundleMedia.h"
#include "Engine/Audio/MediaInput.h"

namespace Engine {

namespace {
const FFmpeg::Api& ff = FFmpeg::Functions();
}  // namespace

Result<std::shared_ptr<VideoClip>> VideoClip::FromBytes(std::vector<std::uint8_t> bytes, const std::string& name) {
    // Shared and constant, so the clip and its players can read one buffer without copying it.
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    auto opened = MediaInput::Open(shared);
    if (!opened) return Fail(opened.Error());
    const auto& input = *opened;
    int index = input->BestStream(MediaInput::Kind::Video);
    if (index < 0) {
        return Fail("no video track");
    }
    const AVStream* stream = input->Format()->streams[index];
    const AVCodecParameters* par = stream->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide) {
        return Fail("unsupported picture size " + std::to_string(par->width) + "x" + std::to_string(par->height));
    }
    // The decoder must exist; the player opens its own.
    auto probe = input->OpenDecoder(index);
    if (!probe) return Fail(probe.Error());
    // Opening it was the whole test, so the context is freed at once.
    ff.avcodec_free_context(&*probe);

    std::shared_ptr<VideoClip> clip(new VideoClip());
    clip->name_ = name;
    clip->bytes_ = std::move(shared);
    clip->width_ = par->width;
    clip->height_ = par->height;
    clip->length_ = input->Duration();
    // An average rate of zero means unknown, and the stream's base rate is tried instead.
    // 30000/1001 gives about 29.97; if neither rate is usable the result is 0.
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    clip->frameRate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0;
    clip->hasAudio_ = input->BestStream(MediaInput::Kind::Audio) >= 0;
    return clip;
}

std::shared_ptr<VideoClip> VideoClip::FromBundle(AssetBundle& bundle, const std::string& assetPath) {
    return LoadBundleMedia<VideoClip>(bundle, assetPath, "Video clip",
                                      [&](const std::vector<std::uint8_t>& bytes) {
                                          return FromBytes(bytes, assetPath);
                                      });
}

}  // namespace Engine
