#pragma once
// The typed settings of a text element, rebuilt from the record at every render.
#include <map>
#include <string>

#include "Engine/Text/TextStyle.h"
#include "Engine/UI/Color.h"
#include "Render/GenericUtils/EnumTable.h"
#include "Render/Structs/Element.h"

namespace Render::Components {

// The locales that have a font of their own (EN_US uses the default font).
KORV_FAST_ENUM(ELocaleType, int, Default = 0, ZH_TW = 1, ZH_CN = 2, JA_JP = 3, TH_TH = 4, KO_KR = 5, EN_US = 6)

}  // namespace Render::Components

namespace Render {

struct ZoTextConfig {
    using ELocaleType = Components::ELocaleType;

    bool isWebPosition = true;
    float x = 0;
    float y = 0;
    std::string text;
    float alpha = 1;
    float angle = 0;
    float width = 0;
    float height = 0;  // kept only for "scroll" texts
    bool visible = true;
    Engine::Text::TextAnchor align = Engine::Text::TextAnchor::UpperLeft;
    Engine::Text::FontStyle fontStyle = Engine::Text::FontStyle::Normal;
    Engine::UI::Color backgroundColor{0, 0, 0, 1.0f / 255};
    int fontSize = 0;
    OptStr overflow;
    OptStr textStrokeColor;
    int textStrokeWidth = 0;
    std::string fontFamily = "NotoSans-Medium";
    Engine::UI::Color color = Engine::UI::Color::White();
    float textOffsetX = 0;
    float textOffsetY = 0;
    bool flipX = false;
    bool flipY = false;

    // From the record, the story locale (I18n) and the text offsets of the game data.
    static ZoTextConfig From(const Element& record);

    static const std::map<ELocaleType, std::string>& FontFamily();

    // The style's colour; white when it has none.
    static Engine::UI::Color ParseColor(const ElementStyle& style);
    // (0, 0, 0, 1/255) for a blank text.
    static Engine::UI::Color ParseColor(const OptStr& colorStr);
    // Bold when fsStr contains "bold", italic when fwStr contains "italic".
    static Engine::Text::FontStyle ParseFontStyle(const OptStr& fsStr, const OptStr& fwStr);
    static Engine::Text::TextAnchor ParseAlign(const std::string& alignStr);
    // The locale text matched exactly or in lower case against the locale names.
    static std::string GetFontFamily(const std::string& localeStr);
    static std::string GetFontFamily(ELocaleType localeType);
};

}  // namespace Render
