/*
 * Decodes a JPEG in memory to RGBA pixels in two phases around libjpeg. Open reads just the
 * header, so DecodeJpeg can check the size and choose the output colour space before it allocates
 * pixels; ReadRows then fills them row by row. A library error leaves its text in the Decoder and
 * makes the running phase return false, which DecodeJpeg turns into a failed Result.
 */
#include "Engine/Graphics/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>
#include <jpeglib.h>

#include "Engine/Graphics/Texture.h"

namespace Engine {
namespace {

// Progressive files can carry thousands of tiny scans, each a pass over the whole image.
constexpr int kMaxScans = 500;
static_assert(sizeof(Color32) == 4, "rows are decoded straight into RGBA pixels");

// The library reports errors through OnError, which jumps back to the setjmp of the running phase.
// The phases (Open, ReadRows) keep no objects with destructors, so the jump skips no clean-up.
struct Decoder {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;

    Decoder() = default;
    // Not copyable, because cinfo holds pointers into this same object.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

Decoder& Of(j_common_ptr c) { return *static_cast<Decoder*>(c->client_data); }

// libjpeg requires that error_exit does not return, so the jump is the way out.
[[noreturn]] void OnError(j_common_ptr c) {
    Decoder& d = Of(c);
    c->err->format_message(c, d.message);
    std::longjmp(d.jump, 1);
}

void Quiet(j_common_ptr) {}

void OnProgress(j_common_ptr c) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(c);
    // Counts the scans begun so far: number 500 still passes, number 501 stops the decoding.
    if (cinfo->input_scan_number <= kMaxScans) return;
    Decoder& d = Of(c);
    std::snprintf(d.message, sizeof d.message, "more than %d scans", kMaxScans);
    std::longjmp(d.jump, 1);
}

bool Open(Decoder& d, const std::uint8_t* data, std::size_t size, std::size_t memoryBound) {
    // The error manager and client_data go in before creation, which can already raise an error
    // and keeps these two fields while it zeroes the rest.
    d.cinfo.err = jpeg_std_error(&d.err);
    d.err.error_exit = OnError;
    d.err.output_message = Quiet;
    d.cinfo.client_data = &d;
    if (setjmp(d.jump)) return false;
    jpeg_create_decompress(&d.cinfo);
    d.created = true;
    // The memory limit and the progress monitor must follow creation, which makes the memory
    // manager and clears the progress pointer.
    d.cinfo.mem->max_memory_to_use = static_cast<long>(memoryBound);
    d.progress.progress_monitor = OnProgress;
    d.cinfo.progress = &d.progress;
    jpeg_mem_src(&d.cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&d.cinfo, TRUE);
    return true;
}

// Stored CMYK (as Adobe writes it, inverted) to RGB.
void CmykRow(const JSAMPLE* in, Color32* out, JDIMENSION width) {
    // Inverted storage means 255 is no ink, so a plain product gives the colour: 200 with k 128
    // becomes 200 * 128 / 255 = 100.
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
        const unsigned k = in[3];
        out[x] = {static_cast<std::uint8_t>(in[0] * k / 255), static_cast<std::uint8_t>(in[1] * k / 255),
                  static_cast<std::uint8_t>(in[2] * k / 255), 255};
    }
}

bool ReadRows(Decoder& d, Color32* out, bool cmyk) {
    // Sets a jump target of its own, as the one from Open ended when Open returned.
    if (setjmp(d.jump)) return false;
    jpeg_start_decompress(&d.cinfo);
    const JDIMENSION width = d.cinfo.output_width;
    // The caller sized the buffer from the image dimensions, so another output size would not
    // match it.
    if (width != d.cinfo.image_width || d.cinfo.output_height != d.cinfo.image_height) {
        std::snprintf(d.message, sizeof d.message, "unexpected output size");
        return false;
    }
    // Taken from libjpeg's image pool, which the library frees itself, so a jump out of the loop
    // leaves nothing behind.
    JSAMPARRAY scratch = cmyk ? (*d.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.cinfo), JPOOL_IMAGE,
                                                             width * 4, 1)
                              : nullptr;
    while (d.cinfo.output_scanline < d.cinfo.output_height) {
        Color32* row = out + static_cast<std::size_t>(d.cinfo.output_scanline) * width;
        JSAMPROW target = cmyk ? scratch[0] : reinterpret_cast<JSAMPROW>(row);
        if (jpeg_read_scanlines(&d.cinfo, &target, 1) != 1) {
            std::snprintf(d.message, sizeof d.message, "image data ends early");
            return false;
        }
        if (cmyk) CmykRow(scratch[0], row, width);
    }
    // The rest of the file (markers after the image) is not needed.
    return true;
}

}  // namespace

Result<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits) {
    Decoder d;
    // Coefficient buffers of a progressive image take up to two bytes per sample and component.
    const std::size_t memoryBound = limits.maxBytes * 2 + (std::size_t(8) << 20);
    if (!Open(d, data, size, memoryBound)) return Fail(std::string("unreadable image: ") + d.message);
    const JDIMENSION w = d.cinfo.image_width, h = d.cinfo.image_height;
    if (!limits.Allow(w, h)) return Fail(fmt::format("image too large ({0} x {1})", w, h));
    bool cmyk = false;
    switch (d.cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_RGB:
    // This libjpeg-turbo format writes four bytes per pixel with alpha 255, the layout of Color32,
    // so rows need no conversion.
    case JCS_YCbCr: d.cinfo.out_color_space = JCS_EXT_RGBA; break;
    case JCS_CMYK:
    case JCS_YCCK:
        // libjpeg turns YCCK into CMYK but neither into RGB, so both share this path and CmykRow
        // does the last step.
        d.cinfo.out_color_space = JCS_CMYK;
        cmyk = true;
        break;
    default: return Fail("unreadable image: unsupported colour space");
    }
    DecodedImage out{static_cast<int>(w), static_cast<int>(h),
                     std::vector<Color32>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h))};
    if (!ReadRows(d, out.pixels.data(), cmyk)) return Fail(std::string("unreadable image: ") + d.message);
    return out;
}

}  // namespace Engine
