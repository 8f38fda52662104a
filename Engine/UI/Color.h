#pragma once
// A UI colour: straight-alpha RGBA floats, 1 is full. Channels above 1 saturate when drawn.
#include <algorithm>

#include "Engine/Graphics/Color32.h"

namespace Engine::UI {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color From32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    Color32 To32() const { return Color32::FromFloats(r, g, b, a); }
};

}  // namespace Engine::UI
