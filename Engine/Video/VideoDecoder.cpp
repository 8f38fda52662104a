/*
 * Decodes one frame ahead, so ShowUpTo can tell whether the next frame is due without drawing it.
 * DecodePending fills pending_ and its time, ShowUpTo moves due frames into current_, and Draw
 * converts just the last of them to RGBA. Time only runs forward: there is no seek, so playing
 * again takes a new decoder.
 */
#include "Engine/Video/VideoDecoder.h"

#include "Engine/Audio/FFmpegLibrary.h"

#include <algorithm>

#include "Engine/Video/VideoClip.h"

namespace Engine {

namespace {
const FFmpeg::Api& ff = FFmpeg::Functions();
}  // namespace

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    auto input = MediaInput::Open(std::move(bytes));
    if (!input) return Fail(input.Error());
    std::unique_ptr<VideoDecoder> d(new VideoDecoder());
    d->input_ = std::move(*input);
    d->stream_ = d->input_->BestStream(MediaInput::Kind::Video);
    if (d->stream_ < 0) {
        return Fail("no video track");
    }
    const AVStream* stream = d->input_->Format()->streams[d->stream_];
    auto codec = d->input_->OpenDecoder(d->stream_);
    if (!codec) return Fail(codec.Error());
    d->codec_ = *codec;
    d->timeBase_ = av_q2d(stream->time_base);
    // Taken off each timestamp, so that a track whose stamps start late still begins at 0 seconds.
    d->startPts_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // At 25 frames a second this is 0.04; an unknown rate gives 0.
    d->frameDuration_ = rate.num > 0 && rate.den > 0 ? 1.0 / av_q2d(rate) : 0;
    d->pending_ = ff.av_frame_alloc();
    d->current_ = ff.av_frame_alloc();
    d->packet_ = ff.av_packet_alloc();
    if (!d->pending_ || !d->current_ || !d->packet_) {
        return Fail("out of memory");
    }
    return d;
}

VideoDecoder::~VideoDecoder() {
    if (sws_) ff.sws_freeContext(sws_);
    if (codec_) ff.avcodec_free_context(&codec_);
    if (pending_) ff.av_frame_free(&pending_);
    if (current_) ff.av_frame_free(&current_);
    if (packet_) ff.av_packet_free(&packet_);
}

bool VideoDecoder::DecodePending() {
    for (;;) {
        int r = ff.avcodec_receive_frame(codec_, pending_);
        if (r == 0) {
            std::int64_t pts = pending_->best_effort_timestamp != AV_NOPTS_VALUE ? pending_->best_effort_timestamp
                                                                                : pending_->pts;
            // With a time base of 1/90000 and a start of 9000, a stamp of 12600 gives 3600/90000 =
            // 0.04 seconds. A frame without a stamp follows straight after the last one shown.
            pendingTime_ = pts != AV_NOPTS_VALUE ? double(pts - startPts_) * timeBase_ : shownUntil_;
            return true;
        }
        if (r != AVERROR(EAGAIN) || flushed_) return false;
        // At the end of the input the loop goes on, because the codec may still hold frames; only
        // when it has none left does the check above end the track.
        if (!input_->SendNextPacket(codec_, stream_, packet_)) flushed_ = true;
    }
}

bool VideoDecoder::ShowUpTo(double seconds, Texture& texture) {
    bool due = false;
    while (!ended_ || pendingValid_) {
        if (!pendingValid_) {
            pendingValid_ = DecodePending();
            if (!pendingValid_) {
                ended_ = true;
                break;
            }
        }
        // With frames at 0, 0.04 and 0.08 and seconds = 0.05, the first two are taken, 0.08 stays
        // pending and only 0.04 is drawn.
        if (pendingTime_ > seconds + 1e-9) break;
        // The move overwrites its target without releasing it, so the old picture is dropped
        // first. It copies no pixels and leaves pending_ empty for the next decode.
        ff.av_frame_unref(current_);
        ff.av_frame_move_ref(current_, pending_);
        pendingValid_ = false;
        shownUntil_ = pendingTime_ + frameDuration_;
        due = true;
    }
    if (due) Draw(texture);
    return due;
}

void VideoDecoder::Draw(Texture& texture) {
    const int w = current_->width, h = current_->height;
    if (w <= 0 || h <= 0 || w > VideoClip::kMaxSide || h > VideoClip::kMaxSide) return;
    // The scaler is reused until the size or pixel format changes, which can happen in the middle
    // of a track.
    sws_ = ff.sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(current_->format), w, h, AV_PIX_FMT_RGBA,
                                SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) return;
    if (texture.Width() != w || texture.Height() != h) texture.Reinitialize(w, h);
    std::uint8_t* dst[4] = {texture.EditData(), nullptr, nullptr, nullptr};
    int dstStride[4] = {w * 4, 0, 0, 0};
    ff.sws_scale(sws_, current_->data, current_->linesize, 0, h, dst, dstStride);
}

}  // namespace Engine
