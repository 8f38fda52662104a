#include "Render/Utils/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "Render/Utils/Float.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"
#include "Render/Utils/Regex.h"
#include "Engine/Core/Utf8.h"

namespace Render {
namespace {

int HexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    return -1;
}

ColorRgba FromHex(std::string_view input) {
    std::u32string cps = Engine::Utf8::Decode(input);
    if (cps.size() == 4) cps = {cps[0], cps[1], cps[1], cps[2], cps[2], cps[3], cps[3]};
    if (cps.size() != 7) {
        LogLog::Debug("hex string format invalid: " + std::string(input));
        return {};
    }
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(cps[1 + 2 * i]), lo = HexDigit(cps[2 + 2 * i]);
        if (hi < 0 || lo < 0) return {0, 0, 0, 1};
        parts[i] = hi * 16 + lo;
    }
    return {parts[0], parts[1], parts[2], 1};
}

ColorRgba FromFunctional(std::string_view input) {
    static const Regex pattern(
        R"((rgb|hsl)a?\(([0-9]{1,3}),?\s?([0-9]{1,3}),?\s?([0-9]{1,3}),?\s?(1|0?\.[0-9]+)?\))", Regex::IgnoreCase);
    auto match = pattern.Search(input);
    if (!match) {
        LogLog::Debug("input string format invalid: " + std::string(input));
        return {};
    }
    auto component = [&](int group) { return std::clamp(Number::FromString(*match->groups[group]), 0, 255); };
    float a = 1;
    if (const auto& alpha = match->groups[5]) {
        // ".5" is 0.5, not the digits after the point.
        a = Float::FromString(alpha->front() == '.' ? "0" + *alpha : *alpha);
    }
    return {component(2), component(3), component(4), std::clamp(a, 0.0f, 1.0f)};
}

}  // namespace

ColorRgba Color::ToRGBAObj(std::string_view input) {
    if (!input.empty() && input.front() == '#') return FromHex(input);
    return FromFunctional(input);
}

std::string Color::ToHex(std::string_view input) {
    ColorRgba c = ToRGBAObj(input);
    return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string Color::ToRGBAHex(std::string_view input) {
    ColorRgba c = ToRGBAObj(input);
    int alpha = std::clamp(static_cast<int>(std::ceil(c.a * 255.0f)), 0, 255);
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, alpha);
}

}  // namespace Render
