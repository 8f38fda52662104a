#pragma once
// Colours as text: "#RRGGBB" or "#RRGGBBAA" (hex, either case), and JSON [r, g, b, a] in 0..1.
#include <optional>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/UI/Color.h"

namespace Engine::UI::ColorText {

std::string ToHexRGBA(const Color& c);
std::optional<Color> FromHex(const std::string& text);
// A hex text or an array of three or four numbers; none for anything else.
std::optional<Color> FromJson(const Json& value);

}  // namespace Engine::UI::ColorText
