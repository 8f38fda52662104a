/*
 * Demuxes media held in memory by handing FFmpeg two callbacks in place of a file. Open loads the
 * function table, builds an I/O context over the bytes and lets FFmpeg probe the container. The
 * callbacks get the object's address and share its read position, so the object must outlive both
 * FFmpeg contexts at a fixed address. A caller then picks a stream, opens a decoder for it and
 * feeds that decoder packet by packet.
 */
#include "Engine/Audio/MediaInput.h"

#include "Engine/Audio/FFmpegLibrary.h"

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Bound during static initialisation, before Open has loaded anything, so calls through it must
// wait for a successful Load.
const FFmpeg::Api& ff = FFmpeg::Functions();
constexpr int kIoBuffer = 32768;

}  // namespace

std::string MediaInput::ErrorText(int code) {
    // This can be called with no library loaded, and then gives the bare number, such as "error
    // -5".
    if (!ff.av_strerror) return "error " + std::to_string(code);
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff.av_strerror(code, text, sizeof text);
    return text;
}

int MediaInput::ReadPacket(void* opaque, std::uint8_t* buffer, int size) {
    auto* self = static_cast<MediaInput*>(opaque);
    const auto& b = *self->bytes_;
    std::size_t left = b.size() - std::min(self->pos_, b.size());
    // The end has to be reported as AVERROR_EOF, since FFmpeg doesn't take a count of 0 as the
    // end.
    if (left == 0) return AVERROR_EOF;
    std::size_t n = std::min(left, std::size_t(std::max(size, 0)));
    std::memcpy(buffer, b.data() + self->pos_, n);
    self->pos_ += n;
    return static_cast<int>(n);
}

std::int64_t MediaInput::SeekTo(void* opaque, std::int64_t offset, int whence) {
    auto* self = static_cast<MediaInput*>(opaque);
    const auto size = static_cast<std::int64_t>(self->bytes_->size());
    whence &= ~AVSEEK_FORCE;
    // A size query, not a move: the position stays as it is.
    if (whence == AVSEEK_SIZE) return size;
    std::int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? std::int64_t(self->pos_) : size;
    std::int64_t to = base + offset;
    // The end itself is a valid target. With 1000 bytes and the position at 200, SEEK_CUR by 50
    // gives 250, while SEEK_END by 1 gives 1001 and is refused with the position unchanged.
    if (to < 0 || to > size) return -1;
    self->pos_ = std::size_t(to);
    return to;
}

Result<std::unique_ptr<MediaInput>> MediaInput::Open(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (std::string error; !FFmpeg::Load(&error)) return Fail(error);
    if (!bytes || bytes->empty()) return Fail("no data");
    // From here a failed return destroys the object, whose destructor frees whichever contexts
    // have been stored in it.
    std::unique_ptr<MediaInput> in(new MediaInput());
    in->bytes_ = std::move(bytes);
    auto* buffer = static_cast<unsigned char*>(ff.av_malloc(kIoBuffer));
    if (!buffer) {
        return Fail("out of memory");
    }
    in->io_ = ff.avio_alloc_context(buffer, kIoBuffer, 0, in.get(), ReadPacket, nullptr, SeekTo);
    if (!in->io_) {
        // No context owns the buffer yet, so the destructor couldn't find it.
        ff.av_free(buffer);
        return Fail("out of memory");
    }
    AVFormatContext* format = ff.avformat_alloc_context();
    if (!format) {
        return Fail("out of memory");
    }
    format->pb = in->io_;
    format->flags |= AVFMT_FLAG_CUSTOM_IO;
    if (int r = ff.avformat_open_input(&format, nullptr, nullptr, nullptr); r < 0) {  // frees format on failure
        return Fail("not a media file (" + ErrorText(r) + ")");
    }
    // Stored only after opening succeeds: a failed open has already freed the context, and the
    // destructor must not close it again.
    in->format_ = format;
    if (int r = ff.avformat_find_stream_info(format, nullptr); r < 0) {
        return Fail("unreadable media (" + ErrorText(r) + ")");
    }
    return in;
}

// The format context goes first because it reads through the I/O context. With custom I/O FFmpeg
// leaves that context to its owner, and the buffer is freed through it because FFmpeg may have
// replaced the one allocated in Open.
MediaInput::~MediaInput() {
    if (format_) ff.avformat_close_input(&format_);
    if (io_) {
        ff.av_freep(&io_->buffer);
        ff.avio_context_free(&io_);
    }
}

int MediaInput::BestStream(Kind kind) const {
    int r = ff.av_find_best_stream(format_, kind == Kind::Audio ? AVMEDIA_TYPE_AUDIO : AVMEDIA_TYPE_VIDEO, -1, -1,
                                nullptr, 0);
    return r < 0 ? -1 : r;
}

Result<AVCodecContext*> MediaInput::OpenDecoder(int streamIndex) const {
    if (streamIndex < 0 || streamIndex >= int(format_->nb_streams)) {
        return Fail("no such stream");
    }
    AVCodecParameters* par = format_->streams[streamIndex]->codecpar;
    const AVCodec* codec = ff.avcodec_find_decoder(par->codec_id);
    if (!codec) {
        return Fail(std::string("no decoder for ") + ff.avcodec_get_name(par->codec_id));
    }
    AVCodecContext* ctx = ff.avcodec_alloc_context3(codec);
    if (!ctx) {
        return Fail("out of memory");
    }
    int r = ff.avcodec_parameters_to_context(ctx, par);
    if (r >= 0) {
        // The codec parameters carry no time base, so the decoder is told separately what unit the
        // packet timestamps are in.
        ctx->pkt_timebase = format_->streams[streamIndex]->time_base;
        r = ff.avcodec_open2(ctx, codec, nullptr);
    }
    if (r < 0) {
        ff.avcodec_free_context(&ctx);
        return Fail(std::string("can't open the ") + codec->name + " decoder (" + ErrorText(r) + ")");
    }
    return ctx;
}

// The container's own duration counts in AV_TIME_BASE units, so 2500000 is 2.5 seconds. Without
// one the longest stream decides: 88200 ticks of 1/44100 make 2 seconds.
double MediaInput::Duration() const {
    if (format_->duration > 0) return double(format_->duration) / AV_TIME_BASE;
    double best = 0;
    for (unsigned i = 0; i < format_->nb_streams; i++) {
        const AVStream* s = format_->streams[i];
        if (s->duration > 0) best = std::max(best, double(s->duration) * av_q2d(s->time_base));
    }
    return best;
}

// Callers should first take the frames the decoder has ready, as a packet it refuses is not sent
// again. A read error ends the input just as its real end does.
bool MediaInput::SendNextPacket(AVCodecContext* codec, int streamIndex, AVPacket* packet) const {
    for (;;) {
        if (ff.av_read_frame(format_, packet) < 0) {
            ff.avcodec_send_packet(codec, nullptr);
            return false;
        }
        bool ours = packet->stream_index == streamIndex;
        if (ours) ff.avcodec_send_packet(codec, packet);
        // Packets of other streams hold references too, so each one is released before the next
        // read reuses the packet.
        ff.av_packet_unref(packet);
        if (ours) return true;
    }
}

}  // namespace Engine
