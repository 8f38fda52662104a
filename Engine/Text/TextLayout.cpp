/*
 * Lays out UTF-8 text as positioned glyphs and lines inside a box. Layout splits the text at
 * newlines, Shape turns each paragraph into glyphs grouped in units, BreakLines fills lines with
 * whole units, and Layout then drops lines that do not fit and aligns the rest. Positions in units
 * and lines are code point indices into the whole decoded text, so callers can map glyphs back to
 * characters. PreferredWidth and PreferredHeight run the same path and keep one number.
 */
#include "Engine/Text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <hb.h>

#include "Engine/Text/Unicode.h"

namespace Engine::Text {
namespace {

// Absorbs float rounding when pixel sums meet a limit: a line of 100.005 still fits a width of
// 100.
constexpr float kFitSlack = 0.01f;

struct ShapedGlyph {
    const FontFace* face;
    std::uint32_t glyph;
    float advance, offsetX, offsetY;  // pixels, offsetY upwards
};

// One shaped character (cluster): the smallest piece a line can hold.
struct Unit {
    int start = 0, end = 0;  // code points of the whole text
    float advance = 0;
    // Half-open range into the paragraph's glyphs.
    std::size_t glyphBegin = 0, glyphEnd = 0;
    bool space = false;        // breaking white space
    bool breakBefore = false;  // a wrapped line may start here
};

struct Paragraph {
    std::vector<ShapedGlyph> glyphs;
    std::vector<Unit> units;
    int start = 0, end = 0;
    float width = 0;
};

bool IsNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Shapes text[start, end) into units.
Paragraph Shape(const std::u32string& text, int start, int end, const TextStyle& style) {
    Paragraph p;
    p.start = start;
    p.end = end;
    // The characters handed to the shaper, and where each came from.
    std::vector<std::uint32_t> chars;
    std::vector<int> origin;
    for (int i = start; i < end; ++i) {
        char32_t c = text[static_cast<std::size_t>(i)];
        // Carriage returns vanish and tabs become spaces, so indices shift. For "a", return, tab,
        // "b" the shaper sees three characters, and origin holds 0, 2, 3.
        if (c == U'\r') continue;
        chars.push_back(c == U'\t' ? U' ' : c);
        origin.push_back(i);
    }
    const std::size_t n = chars.size();
    // A blank line still yields a paragraph with its range, and so takes up a line later.
    if (n == 0) return p;

    std::vector<const FontFace*> faces(n);
    std::vector<hb_script_t> scripts(n);
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = chars[i];
        // A combining mark stays on the face of its base so that both are shaped in one run. A
        // space stays on the previous face when that face has it, which avoids needless run
        // breaks.
        bool keep = i > 0 && (Unicode::Combines(c) || (Unicode::IsBreakingSpace(c) && faces[i - 1]->HasGlyph(c)));
        faces[i] = keep ? faces[i - 1] : style.font->FaceFor(c);
        scripts[i] = hb_unicode_script(ufuncs, c);
    }
    // Neutral characters take the script of the text before them (leading ones: after them).
    hb_script_t last = HB_SCRIPT_COMMON;
    for (std::size_t i = 0; i < n; ++i) {
        if (IsNeutralScript(scripts[i])) scripts[i] = last;
        else last = scripts[i];
    }
    // After the forward pass, neutral characters remain only before the first real script. Walking
    // backwards gives them that script: in "1 a" both the digit and the space become Latin. Text
    // with no real script stays neutral and is shaped as Latin further down.
    for (std::size_t i = n; i-- > 0;) {
        if (!IsNeutralScript(scripts[i])) last = scripts[i];
        else scripts[i] = last;
    }

    // Bold widens a glyph by 1 pixel at size 24. Glyphs with no advance, such as marks, get
    // nothing extra and so stay over their base.
    const float boldExtra = style.Bold() ? style.fontSize / 24.0f : 0.0f;
    std::vector<unsigned> clusters;  // per glyph, index into chars
    hb_buffer_t* buffer = hb_buffer_create();
    for (std::size_t runStart = 0; runStart < n;) {
        std::size_t runEnd = runStart + 1;
        while (runEnd < n && faces[runEnd] == faces[runStart] && scripts[runEnd] == scripts[runStart]) ++runEnd;
        const FontFace* face = faces[runStart];
        hb_buffer_clear_contents(buffer);
        // The whole array is passed as context with the run as a window into it, so cluster values
        // index `chars` directly and need no offset per run.
        hb_buffer_add_codepoints(buffer, chars.data(), static_cast<int>(n), static_cast<unsigned>(runStart),
                                 static_cast<int>(runEnd - runStart));
        // Set for each run, because clearing the buffer also resets direction, script and
        // language. Left to right throughout keeps clusters ascending, which the grouping below
        // depends on.
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, IsNeutralScript(scripts[runStart]) ? HB_SCRIPT_LATIN : scripts[runStart]);
        hb_buffer_set_language(buffer, hb_language_from_string("und", -1));
        hb_shape(face->HarfBuzzFont(), buffer, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        // Pixels per font unit: at size 20 with 1000 units per em, an advance of 500 becomes 10.
        const float unit = style.fontSize / static_cast<float>(face->UnitsPerEm());
        for (unsigned g = 0; g < count; ++g) {
            float advance = static_cast<float>(pos[g].x_advance) * unit;
            if (advance > 0) advance += boldExtra;
            p.glyphs.push_back({face, info[g].codepoint, advance, static_cast<float>(pos[g].x_offset) * unit,
                                static_cast<float>(pos[g].y_offset) * unit});
            clusters.push_back(info[g].cluster);
        }
        runStart = runEnd;
    }
    hb_buffer_destroy(buffer);

    // Group glyphs of one cluster into units; clusters ascend left to right.
    for (std::size_t g = 0; g < p.glyphs.size();) {
        std::size_t h = g + 1;
        while (h < p.glyphs.size() && clusters[h] == clusters[g]) ++h;
        Unit u;
        u.glyphBegin = g;
        u.glyphEnd = h;
        u.start = origin[clusters[g]];
        for (std::size_t k = g; k < h; ++k) u.advance += p.glyphs[k].advance;
        p.units.push_back(u);
        g = h;
    }
    for (std::size_t i = 0; i < p.units.size(); ++i) {
        auto& u = p.units[i];
        // A unit reaches to the start of the next one, so it also covers ligature characters and
        // dropped carriage returns. An "fi" ligature at 0 followed by a unit at 2 spans 0 to 2.
        u.end = i + 1 < p.units.size() ? p.units[i + 1].start : end;
        std::size_t firstChar = clusters[u.glyphBegin];
        std::size_t lastChar = i + 1 < p.units.size() ? clusters[p.units[i + 1].glyphBegin] - 1 : n - 1;
        u.space = true;
        for (std::size_t k = firstChar; k <= lastChar; ++k) u.space = u.space && Unicode::IsBreakingSpace(chars[k]);
        // A space never starts a wrapped line, text after a space may, and other breaks need a CJK
        // character on either side that the no-break rules allow. The first unit needs no flag.
        if (i > 0) {
            const auto& prev = p.units[i - 1];
            char32_t before = chars[clusters[u.glyphBegin] - 1], here = chars[firstChar];
            if (u.space) u.breakBefore = false;
            else if (prev.space) u.breakBefore = true;
            else
                u.breakBefore = (Unicode::IsCjk(before) || Unicode::IsCjk(here)) && !Unicode::NoBreakBefore(here) &&
                                !Unicode::NoBreakAfter(before);
        }
        p.width += u.advance;
    }
    return p;
}

struct LineSpan {
    const Paragraph* paragraph;
    std::size_t begin, end;  // units
    float width;
};

// Greedy line filling of one paragraph.
void BreakLines(const Paragraph& p, float maxWidth, bool wrap, std::vector<LineSpan>& out) {
    const auto& units = p.units;
    // Trailing spaces are left out of a wrapped line's width, so they do not shift centred or
    // right-aligned text.
    auto widthOf = [&](std::size_t b, std::size_t e, bool trimSpaces) {
        if (trimSpaces)
            while (e > b && units[e - 1].space) --e;
        float w = 0;
        for (std::size_t i = b; i < e; ++i) w += units[i].advance;
        return w;
    };
    if (units.empty() || !wrap) {
        // An empty paragraph gives one line with no units.
        out.push_back({&p, 0, units.size(), p.width});
        return;
    }
    std::size_t start = 0;
    while (start < units.size()) {
        float x = 0;
        std::size_t lastBreak = start, i = start;
        for (; i < units.size(); ++i) {
            // Recorded before the overflow test, so a unit that does not fit can itself begin the
            // next line.
            if (i > start && units[i].breakBefore) lastBreak = i;
            // Spaces may hang over the edge. Requiring i > start puts at least one unit on each
            // line, so the loop advances even when a unit is wider than the limit.
            if (!units[i].space && i > start && x + units[i].advance > maxWidth + kFitSlack) break;
            x += units[i].advance;
        }
        if (i == units.size()) {
            out.push_back({&p, start, i, widthOf(start, i, false)});
            break;
        }
        // Without a break opportunity the line is cut at the unit that overflowed. For "aaa bbb"
        // with units 10 wide and a limit of 50, overflow comes at unit 5 and the last break is 4,
        // so the line is units 0 to 3 with a trimmed width of 30.
        std::size_t end = lastBreak > start ? lastBreak : i;
        out.push_back({&p, start, end, widthOf(start, end, true)});
        start = end;
    }
}

float HeightOf(int lines, float lineHeight, float spacing) {
    // Spacing applies between lines and not to the first: 3 lines of 20 at spacing 1.5 give 20 + 2
    // * 30 = 80.
    return lines > 0 ? lineHeight + static_cast<float>(lines - 1) * lineHeight * spacing : 0.0f;
}

}  // namespace

TextLayout Layout(std::string_view utf8, const TextStyle& style, float width, float height) {
    TextLayout layout;
    layout.style = style;
    layout.width = width;
    layout.height = height;
    // Written as a negated comparison so that a NaN size is rejected too.
    if (!style.font || !(style.fontSize > 0) || utf8.empty()) return layout;

    std::lock_guard lock(TextLock());
    const std::u32string text = Unicode::DecodeUtf8(utf8);
    std::vector<Paragraph> paragraphs;
    // Text ending in a newline gets a final empty paragraph: "a" plus a newline gives two lines.
    for (int start = 0;;) {
        auto nl = text.find(U'\n', static_cast<std::size_t>(start));
        int end = nl == std::u32string::npos ? static_cast<int>(text.size()) : static_cast<int>(nl);
        paragraphs.push_back(Shape(text, start, end, style));
        if (nl == std::u32string::npos) break;
        start = end + 1;
    }

    const bool wrap = style.horizontalOverflow == HorizontalWrapMode::Wrap && width > 0;
    std::vector<LineSpan> spans;
    // The spans point into `paragraphs`, which must not grow from here on.
    for (const auto& p : paragraphs) {
        BreakLines(p, width, wrap, spans);
        // Taken from whole paragraphs, so it does not depend on wrapping.
        layout.preferredWidth = std::max(layout.preferredWidth, p.width);
    }

    const float lineHeight = style.font->LineHeight(style.fontSize);
    const float ascent = style.font->Ascent(style.fontSize);
    const float step = lineHeight * style.lineSpacing;
    layout.totalLineCount = static_cast<int>(spans.size());
    layout.preferredHeight = HeightOf(layout.totalLineCount, lineHeight, style.lineSpacing);

    int shown = layout.totalLineCount;
    if (style.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 0;
        // Counts lines that fit completely. Height 50 with lines of 20 at spacing 1 shows 2, since
        // a third would need 60.
        while (shown < layout.totalLineCount &&
               static_cast<float>(shown) * step + lineHeight <= height + kFitSlack)
            ++shown;
    }
    layout.truncated = shown < layout.totalLineCount;
    layout.textHeight = HeightOf(shown, lineHeight, style.lineSpacing);

    const int anchor = static_cast<int>(style.alignment);
    // Alignment values run row by row: 5 is column 2, row 1, the middle right.
    const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // Goes negative when the text is taller than the box: height 40 and text 60 in the middle row
    // start at -10.
    const float top = row == 0 ? 0.0f : row == 1 ? (height - layout.textHeight) / 2 : height - layout.textHeight;

    for (int k = 0; k < shown; ++k) {
        const auto& span = spans[static_cast<std::size_t>(k)];
        const auto& units = span.paragraph->units;
        TextLine line;
        line.width = span.width;
        line.x = column == 0 ? 0.0f : column == 1 ? (width - span.width) / 2 : width - span.width;
        line.top = top + static_cast<float>(k) * step;
        line.baseline = line.top + ascent;
        // A line without units takes its position from the paragraph.
        line.start = span.begin < units.size() ? units[span.begin].start : span.paragraph->start;
        line.end = span.end > span.begin ? units[span.end - 1].end : line.start;
        if (span.end == units.size()) line.end = span.paragraph->end;
        float pen = line.x;
        for (std::size_t u = span.begin; u < span.end; ++u) {
            for (std::size_t g = units[u].glyphBegin; g < units[u].glyphEnd; ++g) {
                const auto& sg = span.paragraph->glyphs[g];
                // Line positions grow downwards while glyph offsets point up, hence the
                // subtraction.
                layout.glyphs.push_back({sg.face, sg.glyph, pen + sg.offsetX, line.baseline - sg.offsetY, units[u].start});
                pen += sg.advance;
            }
        }
        layout.lines.push_back(line);
    }
    return layout;
}

float PreferredWidth(std::string_view text, const TextStyle& style) {
    TextStyle unwrapped = style;
    unwrapped.horizontalOverflow = HorizontalWrapMode::Overflow;
    unwrapped.verticalOverflow = VerticalWrapMode::Overflow;
    // Zero width is harmless, as wrapping is off and preferredWidth ignores the box.
    return Layout(text, unwrapped, 0, 0).preferredWidth;
}

// Keeps the horizontal mode, so text wraps at `width` when the style asks for it and `width` is
// above zero.
float PreferredHeight(std::string_view text, const TextStyle& style, float width) {
    TextStyle shown = style;
    shown.verticalOverflow = VerticalWrapMode::Overflow;
    return Layout(text, shown, width, 0).preferredHeight;
}

}  // namespace Engine::Text
