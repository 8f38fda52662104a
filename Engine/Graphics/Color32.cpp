/*
 * Turns float channels into bytes by saturating and rounding: 0.5 becomes 128, and NaN becomes 0.
 */
#include "Engine/Graphics/Color32.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Color32 Color32::FromFloats(float r, float g, float b, float a) {
    auto c = [](float v) {
        if (!(v > 0)) return std::uint8_t(0);
        return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
    };
    return {c(r), c(g), c(b), c(a)};
}

}  // namespace Engine
