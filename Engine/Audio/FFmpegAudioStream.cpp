/*
 * Turns encoded media bytes into float frames on demand. Open builds the object and runs Start,
 * which opens the input, picks the audio track and sets up the decoder and the converter. Read
 * hands out pending_ and calls DecodeMore when that is used up, which takes packets through
 * decoder and converter into pending_ again. Seek has no index to jump by: unless already at the
 * frame, it runs Start again on the kept bytes and reads up to it.
 */
#include "Engine/Audio/FFmpegAudioStream.h"

#include "Engine/Audio/FFmpegLibrary.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

namespace {
const FFmpeg::Api& ff = FFmpeg::Functions();
}  // namespace

Result<std::unique_ptr<FFmpegAudioStream>> FFmpegAudioStream::Open(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    std::unique_ptr<FFmpegAudioStream> s(new FFmpegAudioStream());
    s->bytes_ = std::move(bytes);
    if (auto started = s->Start(); !started) return Fail(started.Error());
    return s;
}

FFmpegAudioStream::~FFmpegAudioStream() { Close(); }

// Start runs this first, also on a new object, so each pointer is tested and nothing is freed that
// was never made. bytes_ stays for a restart.
void FFmpegAudioStream::Close() {
    if (codec_) ff.avcodec_free_context(&codec_);
    if (swr_) ff.swr_free(&swr_);
    if (frame_) ff.av_frame_free(&frame_);
    if (packet_) ff.av_packet_free(&packet_);
    input_.reset();
    pending_.clear();
    pendingPos_ = 0;
    flushed_ = ended_ = false;
    framesRead_ = 0;
}

Result<void> FFmpegAudioStream::Start() {
    Close();
    auto input = MediaInput::Open(bytes_);
    if (!input) return Fail(input.Error());
    input_ = std::move(*input);
    stream_ = input_->BestStream(MediaInput::Kind::Audio);
    if (stream_ < 0) {
        return Fail("no audio track");
    }
    auto codec = input_->OpenDecoder(stream_);
    if (!codec) return Fail(codec.Error());
    codec_ = *codec;
    if (codec_->sample_rate < AudioClip::kMinFrequency || codec_->sample_rate > AudioClip::kMaxFrequency ||
        codec_->ch_layout.nb_channels < 1) {
        return Fail("unsupported audio format");
    }
    if (codec_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        // The track gives a channel count but no speaker order, so the default layout for that
        // count is put in. The count is saved first because uninit clears the struct.
        int n = codec_->ch_layout.nb_channels;
        ff.av_channel_layout_uninit(&codec_->ch_layout);
        ff.av_channel_layout_default(&codec_->ch_layout, n);
    }
    channels_ = std::min(codec_->ch_layout.nb_channels, 2);
    rate_ = codec_->sample_rate;
    AVChannelLayout outLayout;
    ff.av_channel_layout_default(&outLayout, channels_);
    // The rate is the same on both sides; only sample format and channel layout change.
    int r = ff.swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_FLT, rate_, &codec_->ch_layout, codec_->sample_fmt,
                                codec_->sample_rate, 0, nullptr);
    ff.av_channel_layout_uninit(&outLayout);
    if (r < 0 || (r = ff.swr_init(swr_)) < 0) {
        return Fail("audio conversion: " + MediaInput::ErrorText(r));
    }
    frame_ = ff.av_frame_alloc();
    packet_ = ff.av_packet_alloc();
    if (!frame_ || !packet_) {
        return Fail("out of memory");
    }
    // 2.5 seconds at 44100 Hz give 110250; part of a frame rounds up.
    estimatedFrames_ = static_cast<std::int64_t>(std::ceil(input_->Duration() * rate_));
    return {};
}

bool FFmpegAudioStream::DecodeMore() {
    for (;;) {
        // Frames the decoder already holds come out first, and a packet is sent only when it asks
        // for input: one packet may give several frames or none.
        int r = ff.avcodec_receive_frame(codec_, frame_);
        if (r == 0) {
            int capacity = ff.swr_get_out_samples(swr_, frame_->nb_samples);
            pending_.assign(std::size_t(std::max(capacity, 0)) * channels_, 0.0f);
            auto* out = reinterpret_cast<std::uint8_t*>(pending_.data());
            int got = ff.swr_convert(swr_, &out, capacity, const_cast<const std::uint8_t**>(frame_->extended_data),
                                  frame_->nb_samples);
            ff.av_frame_unref(frame_);
            pendingPos_ = 0;
            // capacity was only an upper bound; the count really written sets the size, and an
            // error counts as 0.
            pending_.resize(std::size_t(std::max(got, 0)) * channels_);
            if (!pending_.empty()) return true;
            continue;
        }
        if (r == AVERROR_EOF) {
            // What the resampler still holds.
            int capacity = ff.swr_get_out_samples(swr_, 0);
            if (capacity > 0) {
                pending_.assign(std::size_t(capacity) * channels_, 0.0f);
                auto* out = reinterpret_cast<std::uint8_t*>(pending_.data());
                int got = ff.swr_convert(swr_, &out, capacity, nullptr, 0);
                pendingPos_ = 0;
                pending_.resize(std::size_t(std::max(got, 0)) * channels_);
                if (!pending_.empty()) return true;
            }
            return false;
        }
        if (r != AVERROR(EAGAIN)) return false;
        // Asking for input after the flush means nothing more will come; going on would loop
        // forever.
        if (flushed_) return false;
        // The decoder wants input.
        if (!input_->SendNextPacket(codec_, stream_, packet_)) flushed_ = true;
    }
}

int FFmpegAudioStream::Read(float* out, int frames) {
    int produced = 0;
    while (produced < frames && !ended_) {
        if (pendingPos_ >= pending_.size()) {
            if (!DecodeMore()) {
                ended_ = true;
                break;
            }
        }
        // Counted in floats: with 1000 pending in stereo and 300 frames asked for, 600 are copied.
        std::size_t n = std::min(pending_.size() - pendingPos_, std::size_t(frames - produced) * channels_);
        std::copy_n(pending_.begin() + std::ptrdiff_t(pendingPos_), n, out + std::size_t(produced) * channels_);
        pendingPos_ += n;
        produced += static_cast<int>(n / std::size_t(channels_));
    }
    framesRead_ += produced;
    return produced;
}

bool FFmpegAudioStream::Seek(std::int64_t frame) {
    // Makes the rewind of a first Play free, as nothing has been read yet.
    if (frame == framesRead_) return true;
    if (!Start()) return false;
    std::vector<float> skip(4096 * std::size_t(channels_));
    while (framesRead_ < frame) {
        // To reach frame 10000 the reads are 4096, 4096 and 1808. A short read means the data
        // ended, and without the break the loop would not finish.
        int want = static_cast<int>(std::min<std::int64_t>(4096, frame - framesRead_));
        if (Read(skip.data(), want) < want) break;
    }
    return true;
}

}  // namespace Engine
