#pragma once
// How a text is set: font, size, style, alignment, spacing, wrapping and colour.
#include <memory>

#include "Engine/Graphics/Color32.h"
#include "Engine/Text/Font.h"

namespace Engine::Text {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Wrap breaks lines to the box width (after white space, between CJK characters, and inside a
// word only when the word alone is wider than the box); Overflow keeps each line whole.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate shows only the lines that fit the box height entirely; Overflow shows every line.
enum class VerticalWrapMode { Truncate, Overflow };

struct TextStyle {
    std::shared_ptr<Font> font;
    float fontSize = 14;  // pixels per em
    FontStyle fontStyle = FontStyle::Normal;  // bold and italic are synthesised
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Distance between baselines, in line heights; the first line is always one line height.
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Color32 color{0, 0, 0, 255};

    bool Bold() const { return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic; }
    bool Italic() const { return fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic; }
};

}  // namespace Engine::Text
