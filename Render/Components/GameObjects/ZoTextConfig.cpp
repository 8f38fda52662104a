/*
 * Turns the text fields of an element record into the typed settings that a text render reads.
 * From does the work: it starts from the defaults of the struct and replaces them field by field
 * through the Parse functions and GetFontFamily. Besides the record it reads two pieces of shared
 * state, the current locale and the text offsets of the game data. Steps depend on each other: the
 * locale picks the font, and the font name then picks the offsets.
 */
#include "Render/Components/GameObjects/ZoTextConfig.h"

#include <algorithm>

#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/GenericUtils/FastEnum.h"
#include "Render/Models/Game.h"
#include "Render/Models/I18n.h"
#include "Render/Utils/Color.h"
#include "Render/Utils/Number.h"
#include "Render/Utils/StringExtension.h"

namespace Render {

namespace {

// An absent text becomes an empty one, so the result can be searched without a null check.
std::string Lower(const OptStr& text) { return text ? StringExtension::ToLower(*text, 0) : std::string(); }

Engine::UI::Color FromColorText(const std::string& text) {
    const ColorRgba c = Color::ToRGBAObj(text);
    // Clamping comes before the division, so 300 gives 1.0 and 128 about 0.502. Alpha is already
    // on a 0..1 scale and is only clamped.
    auto channel = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    return {channel(c.r), channel(c.g), channel(c.b), std::clamp(c.a, 0.0f, 1.0f)};
}

}  // namespace

// Built once on first use. The Default entry must stay, because GetFontFamily reads it with at(),
// which throws on a missing key.
const std::map<ZoTextConfig::ELocaleType, std::string>& ZoTextConfig::FontFamily() {
    static const std::map<ELocaleType, std::string> table = {
        {ELocaleType::Default, "NotoSans-Medium"},     {ELocaleType::ZH_TW, "NotoSansCJKtc-Medium"},
        {ELocaleType::ZH_CN, "NotoSansCJKsc-Medium"},  {ELocaleType::JA_JP, "NotoSansCJKjp-Medium"},
        {ELocaleType::TH_TH, "NotoSansThai-Medium"},   {ELocaleType::KO_KR, "NotoSansCJKkr-Medium"},
    };
    return table;
}

Engine::UI::Color ZoTextConfig::ParseColor(const ElementStyle& style) {
    if (IsBlank(style.color)) return Engine::UI::Color::White();
    return FromColorText(*style.color);
}

Engine::UI::Color ZoTextConfig::ParseColor(const OptStr& colorStr) {
    if (IsBlank(colorStr)) return {0, 0, 0, 1.0f / 255};
    return FromColorText(*colorStr);
}

Engine::Text::FontStyle ZoTextConfig::ParseFontStyle(const OptStr& fsStr, const OptStr& fwStr) {
    const bool bold = fsStr && fsStr->find("bold") != std::string::npos;
    const bool italic = fwStr && fwStr->find("italic") != std::string::npos;
    using FS = Engine::Text::FontStyle;
    if (bold && italic) return FS::BoldAndItalic;
    if (bold) return FS::Bold;
    if (italic) return FS::Italic;
    return FS::Normal;
}

// Case is ignored: "MiddleLeft" is looked up as "middleleft". An unknown word gives UpperCenter,
// while a record with no alignment at all never gets here and keeps UpperLeft.
Engine::Text::TextAnchor ZoTextConfig::ParseAlign(const std::string& alignStr) {
    using A = Engine::Text::TextAnchor;
    static const std::map<std::string, A> table = {
        {"left", A::UpperLeft},          {"upperleft", A::UpperLeft},     {"center", A::UpperCenter},
        {"uppercenter", A::UpperCenter}, {"right", A::UpperRight},        {"upperright", A::UpperRight},
        {"middleleft", A::MiddleLeft},   {"middlecenter", A::MiddleCenter}, {"middleright", A::MiddleRight},
        {"lowerleft", A::LowerLeft},     {"lowercenter", A::LowerCenter}, {"lowerright", A::LowerRight},
    };
    auto it = table.find(StringExtension::ToLower(alignStr, 0));
    return it == table.end() ? A::UpperCenter : it->second;
}

std::string ZoTextConfig::GetFontFamily(const std::string& localeStr) {
    ELocaleType type = ELocaleType::Default;
    // The parse result is not checked, as type starts at Default. The Lower mode lets "zh_tw"
    // match ZH_TW, the form that From passes.
    FastEnum<ELocaleType>::TryParse(localeStr, type, EParseCase::Matched | EParseCase::Lower);
    return GetFontFamily(type);
}

std::string ZoTextConfig::GetFontFamily(ELocaleType localeType) {
    const auto& table = FontFamily();
    auto it = table.find(localeType);
    // EN_US has no entry in the table and takes this fallback.
    return it == table.end() ? table.at(ELocaleType::Default) : it->second;
}

ZoTextConfig ZoTextConfig::From(const Element& record) {
    ZoTextConfig c;
    const ElementStyle& style = record.style;
    // Two different defaults meet here: an absent field keeps the struct's true, while false is
    // the fallback handed to ReadBool for a present one.
    if (record.isWebPosition) c.isWebPosition = ZoElementConfig::ReadBool(record.isWebPosition, false);
    c.x = ZoElementConfig::ReadDecimal(record.x);
    c.y = ZoElementConfig::ReadDecimal(record.y);
    c.text = record.text.value_or("");
    // The blank check keeps the default of 1, so an element without an alpha is drawn opaque.
    if (!IsBlank(style.alpha)) c.alpha = ZoElementConfig::ReadDecimal(style.alpha);
    if (!IsBlank(style.angle)) c.angle = ZoElementConfig::ReadDecimal(style.angle);
    c.width = ZoElementConfig::ReadDecimal(style.width);
    c.overflow = style.overflow;
    // For any other overflow, or none, the style's height is ignored and height stays 0. The
    // overflow must be copied first, since this test reads it from c.
    if (c.overflow == "scroll") c.height = ZoElementConfig::ReadDecimal(style.height);
    c.visible = ZoElementConfig::ReadBool(style.visible, true);
    if (!IsBlank(style.textAlign)) c.align = ParseAlign(*style.textAlign);
    // Read after textAlign so that align wins: textAlign "left" with align "center" ends as
    // UpperCenter.
    if (!IsBlank(style.align)) c.align = ParseAlign(*style.align);
    if (!IsBlank(style.fontStyle)) c.fontStyle = ParseFontStyle(Lower(style.fontStyle), Lower(style.fontWeight));
    if (!IsBlank(style.backgroundColor)) c.backgroundColor = ParseColor(style.backgroundColor);
    c.fontSize = style.fontSize ? Number::FromString(*style.fontSize) : 0;
    c.textStrokeColor = style.textStrokeColor;
    c.textStrokeWidth = style.textStrokeWidth ? Number::FromString(*style.textStrokeWidth) : 0;
    std::string locale = StringExtension::ToLower(I18n::locale, 0);
    // Locale names use underscores, so "zh-TW" becomes "zh_tw" before the font lookup.
    std::replace(locale.begin(), locale.end(), '-', '_');
    c.fontFamily = GetFontFamily(locale);
    c.color = ParseColor(style);
    // Offsets are keyed by font name, so this must follow the fontFamily assignment. A font
    // without an entry keeps offsets of 0.
    if (const auto& offsets = Game::staticData.app.meta.render.textOffset) {
        auto it = offsets->find(c.fontFamily);
        if (it != offsets->end()) {
            c.textOffsetX = static_cast<float>(it->second.left);
            c.textOffsetY = static_cast<float>(it->second.top);
        }
    }
    c.flipX = ZoElementConfig::ReadBool(style.flipX, false);
    c.flipY = ZoElementConfig::ReadBool(style.flipY, false);
    return c;
}

}  // namespace Render
