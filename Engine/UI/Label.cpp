/*
 * Lays out text and draws it as one textured rectangle, with a cache for each of the two steps.
 * LayoutIn redoes the layout when a field or the box size in its key changes; BuildMesh renders
 * the glyphs again when that key or the pixel scale changes. Glyphs are rendered white and tinted
 * in the mesh, so a new colour costs neither step.
 */
#include "Engine/UI/Label.h"

#include <cmath>

#include "Engine/Text/FontTable.h"
#include "Engine/Text/TextRenderer.h"
#include "Engine/UI/ColorText.h"
#include "Engine/UI/Layout.h"

namespace Engine::UI {

Label::Label() { color = {50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1}; }

// The caches are left out on purpose: a copied `glyphs_` pointer would make both labels write into
// one texture.
Label::Label(const Label& o)
    : ComponentOf<Label, Graphic>(o),
      text(o.text),
      fontName(o.fontName),
      font(o.font),
      fontSize(o.fontSize),
      fontStyle(o.fontStyle),
      alignment(o.alignment),
      lineSpacing(o.lineSpacing),
      horizontalOverflow(o.horizontalOverflow),
      verticalOverflow(o.verticalOverflow) {}

std::shared_ptr<Text::Font> Label::ResolvedFont() {
    if (font) return font;
    if (fontName != loadedName_) {
        loadedName_ = fontName;
        // Loaded once per name: a missing font is reported once, not every frame.
        loadedFont_ = fontName.empty() ? nullptr : Text::FontTable::Load(fontName);
    }
    return loadedFont_;
}

Text::TextStyle Label::Style() {
    Text::TextStyle s;
    s.font = ResolvedFont();
    s.fontSize = static_cast<float>(fontSize);
    s.fontStyle = fontStyle;
    s.alignment = alignment;
    s.lineSpacing = lineSpacing;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.color = Color32{255, 255, 255, 255};
    return s;
}

const Text::TextLayout& Label::LayoutIn(float width, float height) {
    Text::TextStyle style = Style();
    // Holds what the layout depends on; a new layout input must be added here too, or changing it
    // would leave the old layout in use.
    Key key{text, style.font.get(), fontSize, fontStyle, alignment, lineSpacing, horizontalOverflow,
            verticalOverflow, width, height};
    if (!hasLayout_ || !(key == layoutKey_)) {
        layout_ = Text::Layout(text, style, width, height);
        layoutKey_ = std::move(key);
        hasLayout_ = true;
    }
    // There is a single cache slot, so the returned reference shows different content after a
    // later call with another size or changed fields.
    return layout_;
}

const Text::TextLayout& Label::CurrentLayout() {
    LayoutRect r;
    if (Object* o = GetObject()) r = Layout::Rect(*o);
    return LayoutIn(r.width, r.height);
}

float Label::PreferredWidth() { return CurrentLayout().preferredWidth; }
float Label::PreferredHeight() { return CurrentLayout().preferredHeight; }
int Label::LineCount() { return CurrentLayout().LineCount(); }

void Label::BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) {
    mesh.Clear();
    const Text::TextLayout& layout = LayoutIn(rect.width, rect.height);
    if (layout.lines.empty()) return;
    float scale = pixelScale > 0 ? pixelScale : 1;
    if (!hasGlyphs_ || !(renderedKey_ == layoutKey_) || std::fabs(renderedScale_ - scale) > 1e-4f) {
        Text::RenderedText drawn = Text::RenderToTexture(layout, scale, Color32{255, 255, 255, 255});
        renderedKey_ = layoutKey_;
        renderedScale_ = scale;
        hasGlyphs_ = true;
        if (drawn.texture) {
            if (!glyphs_) glyphs_ = std::make_shared<Texture>();
            *glyphs_ = *drawn.texture;
            glyphX_ = drawn.x;
            glyphY_ = drawn.y;
            // The renderer reports the scale it used, and sizes are divided by that one: 200
            // pixels at scale 2 cover 100 units.
            glyphScale_ = drawn.scale > 0 ? drawn.scale : scale;
        } else if (glyphs_) {
            // Emptying the texture keeps the previous text's glyphs from being drawn; the check
            // below then leaves the mesh empty.
            glyphs_->Reinitialize(0, 0);
        }
    }
    if (!glyphs_ || glyphs_->Empty()) return;
    mesh.texture = glyphs_;
    float x0 = rect.x + glyphX_;
    // Layout y runs down from the top and mesh y runs up: rect.y 10, height 30 and glyphY_ 4 put
    // the top edge at 36.
    float yTop = rect.y + rect.height - glyphY_;
    float w = static_cast<float>(glyphs_->Width()) / glyphScale_;
    float h = static_cast<float>(glyphs_->Height()) / glyphScale_;
    mesh.AddRect(x0, yTop - h, x0 + w, yTop, 0, 1, 0, 1, DrawColor());
}

void Label::WriteDumpFields(Json& out) const {
    out["text"] = text;
    out["fontSize"] = fontSize;
    out["color"] = ColorText::ToHexRGBA(color);
    // Laying out changes only the cache.
    out["lineCount"] = const_cast<Label*>(this)->LineCount();
}

}  // namespace Engine::UI
