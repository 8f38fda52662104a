/*
 * Decodes MP3 through mpg123, which reads by callbacks from a Source, either a file or shared
 * bytes. Both ways of opening meet in the private Open, which checks the first header, limits the
 * output to float samples, fixes the format and scans the stream for its exact length. Reading
 * then runs until a shared end flag is set, and a successful seek clears it. The handle and the
 * source share one read position, so nothing else may read the source while the decoder lives.
 */
#include "Engine/Audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Engine {

// Where the decoder reads: bytes in memory or an open file.
struct Mp3Decoder::Source {
    std::shared_ptr<const std::vector<std::uint8_t>> bytes;
    std::size_t pos = 0;
    // When set, this is what gets read and the bytes are ignored; the source owns it and closes
    // it.
    std::FILE* file = nullptr;

    ~Source() {
        if (file) std::fclose(file);
    }
};

namespace {

mpg123_handle* H(void* h) { return static_cast<mpg123_handle*>(h); }

mpg123_ssize_t ReadSource(void* handle, void* buffer, size_t size) {
    auto* s = static_cast<Mp3Decoder::Source*>(handle);
    if (s->file) {
        size_t n = std::fread(buffer, 1, size, s->file);
        // mpg123 takes 0 as the end of the data and -1 as a failure, so a short read at the end of
        // a file must not be reported as an error.
        return (n == 0 && std::ferror(s->file)) ? -1 : mpg123_ssize_t(n);
    }
    const auto& b = *s->bytes;
    // The inner min keeps the subtraction from wrapping when a seek has put the position past the
    // end; such a read gives 0 bytes.
    size_t n = std::min(size, b.size() - std::min(s->pos, b.size()));
    if (n) std::memcpy(buffer, b.data() + s->pos, n);
    s->pos += n;
    return mpg123_ssize_t(n);
}

off_t SeekSource(void* handle, off_t offset, int whence) {
    auto* s = static_cast<Mp3Decoder::Source*>(handle);
    if (s->file) {
        if (fseeko(s->file, offset, whence) != 0) return -1;
        return ftello(s->file);
    }
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(s->pos) : off_t(s->bytes->size());
    off_t to = base + offset;
    // Only targets before the start are refused. One past the end is accepted, as fseeko does for
    // files, and the next read finds nothing.
    if (to < 0) return -1;
    s->pos = size_t(to);
    return to;
}

void InitLibrary() {
    static std::once_flag once;
    // mpg123_init runs once per process even if several threads open decoders together.
    std::call_once(once, [] { mpg123_init(); });
}

}  // namespace

namespace {

// Looks for the 11 set sync bits, then rejects the reserved values of each field. FF FB 90 passes
// with version 3, layer 1, bitrate 9 and rate 0. The caller must supply at least three bytes.
bool IsFrameHeader(const std::uint8_t* d) {
    if (d[0] != 0xFF || (d[1] & 0xE0) != 0xE0) return false;
    int version = (d[1] >> 3) & 3, layer = (d[1] >> 1) & 3, bitrate = d[2] >> 4, rate = (d[2] >> 2) & 3;
    return version != 1 && layer != 0 && bitrate != 15 && rate != 3;
}

// Bytes taken by an ID3v2 tag at the start, or 0.
std::size_t Id3Size(const std::uint8_t* d, std::size_t size) {
    if (size < 10 || d[0] != 'I' || d[1] != 'D' || d[2] != '3') return 0;
    // Each size byte carries 7 bits, so 00 00 02 01 means 2 x 128 + 1 = 257. With the 10-byte
    // header the tag takes 267 bytes, or 277 when the flag announces a footer.
    std::size_t body = (std::size_t(d[6] & 0x7F) << 21) | (std::size_t(d[7] & 0x7F) << 14) |
                       (std::size_t(d[8] & 0x7F) << 7) | std::size_t(d[9] & 0x7F);
    return 10 + body + ((d[5] & 0x10) ? 10 : 0);
}

}  // namespace

Result<std::unique_ptr<Mp3Decoder>> Mp3Decoder::OpenFile(const std::string& path) {
    auto source = std::make_unique<Source>();
    source->file = std::fopen(path.c_str(), "rb");
    if (!source->file) {
        return Fail("can't open " + path + ": " + std::strerror(errno));
    }
    return Open(std::move(source));
}

Result<std::unique_ptr<Mp3Decoder>> Mp3Decoder::OpenMemory(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
    if (!bytes) {
        return Fail("no data");
    }
    auto source = std::make_unique<Source>();
    source->bytes = std::move(bytes);
    return Open(std::move(source));
}

Result<std::unique_ptr<Mp3Decoder>> Mp3Decoder::Open(std::unique_ptr<Source> source) {
    InitLibrary();
    int err = MPG123_OK;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    if (!mh) {
        return Fail(std::string("MP3 decoder: ") + mpg123_plain_strerror(err));
    }
    std::unique_ptr<Mp3Decoder> d(new Mp3Decoder());
    // Stored at once so that every failed return below deletes the handle through the destructor.
    d->handle_ = mh;
    d->source_ = std::move(source);
    auto fail = [&](const std::string& what) { return Fail(what + ": " + mpg123_strerror(mh)); };
    // The decoder would hunt for a frame anywhere in any data: the start must look like MP3.
    {
        std::uint8_t head[10] = {};
        auto got = ReadSource(d->source_.get(), head, sizeof head);
        std::size_t at = Id3Size(head, got > 0 ? std::size_t(got) : 0);
        std::uint8_t frame[4] = {};
        // The header must follow the tag directly; padding or other bytes in between make the data
        // count as not MP3.
        bool mp3 = SeekSource(d->source_.get(), off_t(at), SEEK_SET) == off_t(at) &&
                   ReadSource(d->source_.get(), frame, sizeof frame) == 4 && IsFrameHeader(frame);
        // The check has moved the position, and mpg123 must start from byte 0.
        if (!mp3 || SeekSource(d->source_.get(), 0, SEEK_SET) != 0) {
            return Fail("not MP3 data");
        }
    }
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the default output formats, so that only 32-bit float at the library's own rates can
    // be chosen.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; i++) mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(mh, ReadSource, SeekSource, nullptr) != MPG123_OK) return fail("MP3 reader");
    if (mpg123_open_handle(mh, d->source_.get()) != MPG123_OK) return fail("not MP3 data");
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK) return fail("not MP3 data");
    if (encoding != MPG123_ENC_FLOAT_32 || channels < 1 || channels > 2 || rate <= 0) {
        return Fail("unsupported MP3 format");
    }
    // Keep the format of the first frame for the whole stream.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, encoding);
    // The scan walks all the frames, which makes the length exact instead of an estimate from the
    // first ones.
    if (mpg123_scan(mh) != MPG123_OK) return fail("MP3 scan");
    off_t length = mpg123_length(mh);
    if (length <= 0) {
        return Fail("MP3 data without audio frames");
    }
    d->channels_ = channels;
    d->rate_ = int(rate);
    d->frames_ = std::int64_t(length);
    return d;
}

// The handle goes here, before the members are destroyed, because mpg123 may still use the source
// until it is closed.
Mp3Decoder::~Mp3Decoder() {
    if (handle_) {
        mpg123_close(H(handle_));
        mpg123_delete(H(handle_));
    }
}

std::size_t Mp3Decoder::ReadSamples(float* out, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count && !ended_) {
        size_t done = 0;
        int r = mpg123_read(H(handle_), out + filled, (count - filled) * sizeof(float), &done);
        filled += done / sizeof(float);
        // Only announces the format and may come with no samples, so it must not be taken for the
        // end.
        if (r == MPG123_NEW_FORMAT) continue;
        // Errors end the stream just like its real end: later reads give silence until a seek
        // succeeds.
        if (r != MPG123_OK || done == 0) ended_ = true;
    }
    std::fill(out + filled, out + count, 0.0f);
    return filled;
}

int Mp3Decoder::Read(float* out, int frames) {
    if (frames <= 0) return 0;
    std::size_t got = ReadSamples(out, std::size_t(frames) * channels_);
    return static_cast<int>(got / std::size_t(channels_));
}

bool Mp3Decoder::Seek(std::int64_t frame) {
    // Seeking to the frame count itself is allowed and leaves nothing to read.
    frame = std::clamp<std::int64_t>(frame, 0, frames_);
    if (mpg123_seek(H(handle_), off_t(frame), SEEK_SET) < 0) return false;
    ended_ = false;
    return true;
}

}  // namespace Engine
