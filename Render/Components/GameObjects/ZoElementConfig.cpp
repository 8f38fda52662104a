/*
 * Reads the texts of an element record into numbers, flags and strings. From goes through the
 * record once and picks a reader per field; the same readers are static so that other typed
 * configs can use them. No reader reports an error: unreadable text falls back to 0 or false,
 * while a missing value may keep the default declared in the struct. That difference decides where
 * From tests for a blank text before it reads.
 */
#include "Render/Components/GameObjects/ZoElementConfig.h"

#include <climits>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Invariant.h"

namespace Render {

namespace {

std::string TrimLower(std::string_view s) { return Engine::Ascii::Lower(Engine::Ascii::Trim(s, " \t\n\r")); }

// Sign and digits only, as a 32-bit integer.
std::optional<int> ReadWhole(const OptStr& text) {
    if (!text) return std::nullopt;
    const std::string_view s = Engine::Ascii::Trim(*text, " \t");
    std::size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Empty text and a lone sign stop here, as neither has a digit.
    if (i == s.size()) return std::nullopt;
    for (std::size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9') return std::nullopt;
    auto v = Engine::Invariant::ParseInt(s);
    // The range is checked before the cast, which would otherwise change a number too large for an
    // int.
    if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

}  // namespace

float ZoElementConfig::ReadDecimal(const OptStr& text) {
    if (!text) return 0;
    auto v = Engine::Invariant::ParseDouble(*text);
    return v ? static_cast<float>(*v) : 0.0f;
}

bool ZoElementConfig::ReadBool(const OptStr& text, bool absent) {
    if (IsBlank(text)) return absent;
    return TrimLower(*text) == "true";
}

float ZoElementConfig::ReadMilliseconds(const OptStr& text) {
    if (IsBlank(text)) return 0;
    auto v = ReadWhole(text);
    // "1500" gives 1.5 seconds; "1.5" has a character that is no digit, so it gives 0.
    return v ? static_cast<float>(*v) / 1000.0f : 0.0f;
}

ZoElementConfig ZoElementConfig::From(const Element& record) {
    ZoElementConfig c;
    const ElementStyle& style = record.style;
    c.id = IsBlank(record._cid) ? std::string() : *record._cid;
    c.handoffKey = IsBlank(record.handoffKey) ? std::string() : *record.handoffKey;
    c.x = ReadDecimal(record.x);
    c.y = ReadDecimal(record.y);
    c.textureSource = record.texture;
    c.text = record.text;
    c.url = record.url;
    // Present but unreadable is false; only an absent value defaults to true.
    c.autoplay = record.autoplay ? TrimLower(*record.autoplay) == "true" : true;
    c.delay = ReadMilliseconds(record.delay);
    // A blank repeat keeps -1, which means forever, but an unreadable one such as "abc" becomes 0.
    if (!IsBlank(record.repeat)) c.repeat = ReadWhole(record.repeat).value_or(0);
    c.repeatDelay = ReadMilliseconds(record.repeatDelay);
    if (!IsBlank(record.volume)) c.volume = ReadDecimal(record.volume);
    if (record.anims) c.anims = *record.anims;
    if (record.skins) c.skins = *record.skins;
    if (!IsBlank(style.alpha)) c.alpha = ReadDecimal(style.alpha);
    if (!IsBlank(style.angle)) c.angle = ReadDecimal(style.angle);
    c.width = ReadDecimal(style.width);
    c.height = ReadDecimal(style.height);
    c.visible = ReadBool(style.visible, true);
    c.backgroundColor = style.backgroundColor;
    c.flipX = ReadBool(style.flipX, false);
    c.flipY = ReadBool(style.flipY, false);
    c.fontSize = style.fontSize;
    c.color = style.color;
    if (!IsBlank(style.textAlign)) c.align = *style.textAlign;
    return c;
}

}  // namespace Render
