#include "Engine/UI/ColorText.h"

#include "Engine/Core/JsonNumber.h"

#include <fmt/format.h>

namespace Engine::UI::ColorText {

std::string ToHexRGBA(const Color& c) {
    Color32 b = c.To32();
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", b.r, b.g, b.b, b.a);
}

std::optional<Color> FromHex(const std::string& text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned x = 0;
        for (int k = 1; k <= 2; ++k) {
            char ch = text[i * 2 + k];
            x <<= 4;
            if (ch >= '0' && ch <= '9') x |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f') x |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F') x |= static_cast<unsigned>(ch - 'A' + 10);
            else return std::nullopt;
        }
        v[i] = x;
    }
    return Color{v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
}

std::optional<Color> FromJson(const Json& value) {
    if (value.is_string()) return FromHex(value.get<std::string>());
    if (!value.is_array() || value.size() < 3 || value.size() > 4) return std::nullopt;
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        ch[i] = NumberAs<float>(value[i]);
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace Engine::UI::ColorText
