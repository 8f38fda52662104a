#pragma once
// An 8-bit RGBA colour, straight (not premultiplied) alpha; the pixel type of textures.
#include <cstdint>

namespace Engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr bool operator==(const Color32&) const = default;

    // From channels in 0..1; values outside saturate.
    static Color32 FromFloats(float r, float g, float b, float a = 1.0f);
};

static_assert(sizeof(Color32) == 4, "pixels are packed RGBA8");

}  // namespace Engine
