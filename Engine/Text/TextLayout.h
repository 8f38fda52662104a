#pragma once
// Line layout of a text in a box. A layout is computed at once from the text and its style, so
// preferred sizes and the line count are known before anything is drawn:
//
//   auto font = Engine::Text::FontTable::Load("NotoSans-Medium");
//   Engine::Text::TextStyle style{.font = font, .fontSize = 40};
//   auto layout = Engine::Text::Layout("Hello world", style, 300, 100);
//   layout.LineCount(); layout.preferredHeight;          // queries
//   auto drawn = Engine::Text::RenderToTexture(layout);   // pixels (TextRenderer.h)
//
// Coordinates are layout units (pixels at scale 1) from the box's top-left corner, y downwards.
// Line height is the primary face's ascender - descender + line gap at the font size; the first
// line is one line height tall and each further line adds lineSpacing line heights. Text is shaped
// with HarfBuzz per run of one face and script (marks and Thai vowels place correctly), faces
// falling back per character. "\n" starts a new line; "\r" is ignored; a tab is a space.
// Positions count code points of the UTF-8 text. Layouts do not cache: a caller that lays out
// the same text every frame should keep its last layout.
#include <cstdint>
#include <string_view>
#include <vector>

#include "Engine/Text/TextStyle.h"

namespace Engine::Text {

struct PlacedGlyph {
    const FontFace* face = nullptr;  // kept alive by the layout's style.font
    std::uint32_t glyph = 0;
    float x = 0, y = 0;  // pen position on the baseline
    int cluster = 0;     // first code point of the character it belongs to
};

struct TextLine {
    int start = 0, end = 0;  // code points [start, end), white space at a wrap included
    float x = 0;             // left edge after alignment
    float top = 0, baseline = 0;
    float width = 0;         // advance width, white space at a wrap excluded
};

struct TextLayout {
    TextStyle style;
    float width = 0, height = 0;     // the box
    std::vector<TextLine> lines;     // shown lines (after vertical truncation)
    std::vector<PlacedGlyph> glyphs; // glyphs of the shown lines
    int totalLineCount = 0;          // lines before vertical truncation
    float preferredWidth = 0;        // widest line without wrapping
    float preferredHeight = 0;       // height of every line, wrapped at the box width
    float textHeight = 0;            // height of the shown lines
    bool truncated = false;

    int LineCount() const { return static_cast<int>(lines.size()); }
};

// Lays `text` out in a box of `width` x `height`; a width of 0 or less does not wrap. An empty
// text, a style without a font or a size of 0 or less gives no lines.
TextLayout Layout(std::string_view text, const TextStyle& style, float width, float height);

// Width the text needs on unwrapped lines.
float PreferredWidth(std::string_view text, const TextStyle& style);
// Height the text needs when wrapped at `width` (style permitting), every line shown.
float PreferredHeight(std::string_view text, const TextStyle& style, float width);

}  // namespace Engine::Text
