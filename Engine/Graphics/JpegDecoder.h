#pragma once
// JPEG decoding for outside bytes. The header is read first and the size checked against the limits
// before any pixel memory is taken; damaged data ends in an error, never a crash. The decoder keeps
// nothing between calls.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Result.h"
#include "Engine/Graphics/Color32.h"

namespace Engine {

struct DecodeLimits;

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // rows top to bottom
};

// Opaque pixels, or why the bytes are no readable JPEG image within `limits`.
Result<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size, const DecodeLimits& limits);

}  // namespace Engine
