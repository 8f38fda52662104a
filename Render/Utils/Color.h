#pragma once
// Colour text: "#rgb", "#rrggbb" and the functional rgb(a)/hsl(a) forms, to components and back
// to "#RRGGBB" / "#RRGGBBAA". Unreadable text gives zero components.
#include <string>
#include <string_view>

#include "Render/Utils/ColorRgba.h"

namespace Render {

struct Color {
    static ColorRgba ToRGBAObj(std::string_view input);
    static std::string ToHex(std::string_view input);
    // Alpha as ceil(a x 255).
    static std::string ToRGBAHex(std::string_view input);
};

}  // namespace Render
