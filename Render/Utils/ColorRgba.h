#pragma once

namespace Render {

// A colour read from text: r, g, b in 0..255, a in 0..1.
struct ColorRgba {
    int r = 0;
    int g = 0;
    int b = 0;
    float a = 0;

    bool operator==(const ColorRgba&) const = default;
};

}  // namespace Render
