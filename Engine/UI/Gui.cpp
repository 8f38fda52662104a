/*
 * Queues text labels during a frame and draws them later as textured quads. Label starts a new
 * queue when the frame count changes and keeps the old one as `previous`, from which it takes over
 * text already rasterised for an equal label. DrawQueued then rasterises what is still missing and
 * draws background and text in queue order. Both work on one static state, which Clear resets.
 */
#include "Engine/UI/Gui.h"

#include <cmath>
#include <vector>

#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Text/FontTable.h"
#include "Engine/Text/TextLayout.h"
#include "Engine/Text/TextRenderer.h"

namespace Engine::UI {

namespace {

struct Entry {
    GuiRect rect;
    std::string text;
    GuiStyle style;
    // Rendered text, kept while the label stays the same.
    std::shared_ptr<Texture> glyphs;
    // Where the glyph texture's corner lies relative to the rectangle's, in screen pixels.
    float gx = 0, gy = 0;
    float scale = 1;  // output pixels per screen pixel the text was rasterised for
    bool rendered = false;
};

struct State {
    std::int64_t frame = -1;
    std::vector<Entry> entries;
    std::vector<Entry> previous;  // last frame's, to reuse their rendered text
};

State& S() {
    static State s;
    return s;
}

// Compares everything that shapes the label; the background counts by pointer, not by content.
bool SameLabel(const Entry& e, const GuiRect& rect, const std::string& text, const GuiStyle& st) {
    return e.rect == rect && e.text == text && e.style.background == st.background && e.style.fontName == st.fontName &&
           e.style.fontSize == st.fontSize && e.style.alignment == st.alignment && e.style.wordWrap == st.wordWrap &&
           e.style.textColor == st.textColor;
}

void Quad(Renderer& r, const TextureSource* tex, float x, float y, float w, float h, Color c) {
    std::vector<RenderVertex> v{{x, y, 0, 0, c}, {x + w, y, 1, 0, c}, {x + w, y + h, 1, 1, c}, {x, y + h, 0, 1, c}};
    r.DrawTriangles(tex, v, {0, 1, 2, 0, 2, 3});
}

const ResetEntry kReset{"Gui", ResetRank::kUi + 2, &Gui::Clear};

}  // namespace

void Gui::Label(const GuiRect& rect, const std::string& text, const GuiStyle& style) {
    auto& s = S();
    std::int64_t frame = Time::FrameCount();
    if (frame != s.frame) {
        // The move leaves `entries` in an unspecified state, hence the clear that follows.
        s.previous = std::move(s.entries);
        s.entries.clear();
        s.frame = frame;
    }
    for (const auto& e : s.entries)
        if (SameLabel(e, rect, text, style)) return;
    Entry e{rect, text, style, nullptr, 0, 0, 1, false};
    for (auto& p : s.previous)
        if (p.rendered && SameLabel(p, rect, text, style)) {
            // Copies rather than moves: the glyph texture is shared, and its offset and scale come
            // along with it.
            e = p;
            break;
        }
    s.entries.push_back(std::move(e));
}

std::size_t Gui::QueuedCount() { return S().entries.size(); }

void Gui::Clear() {
    auto& s = S();
    s.entries.clear();
    s.previous.clear();
    s.frame = -1;
}

void Gui::DrawQueued(Renderer& renderer) {
    auto& s = S();
    // Labels queued in frame 10 are drawn while the count is 10 or 11; from 12 on they stay queued
    // but are not drawn.
    if (s.frame < Time::FrameCount() - 1) return;
    renderer.SetClip(std::nullopt);
    const float scale = renderer.OutputScale() > 0 ? renderer.OutputScale() : 1;
    for (auto& e : s.entries) {
        if (e.style.background && !e.style.background->Empty()) {
            TextureSource src = TextureSource::Of(*e.style.background);
            Quad(renderer, &src, e.rect.x, e.rect.y, e.rect.width, e.rect.height, Color::White());
        }
        // A label taken over from the last queue skips this unless the output scale changed, since
        // its texels would no longer match the output pixels.
        if (!e.rendered || e.scale != scale) {
            e.rendered = true;
            e.scale = scale;
            Text::TextStyle ts;
            ts.font = Text::FontTable::Load(e.style.fontName);
            ts.fontSize = static_cast<float>(e.style.fontSize);
            ts.alignment = e.style.alignment;
            ts.horizontalOverflow = e.style.wordWrap ? Text::HorizontalWrapMode::Wrap : Text::HorizontalWrapMode::Overflow;
            ts.verticalOverflow = Text::VerticalWrapMode::Overflow;
            auto layout = Text::Layout(e.text, ts, e.rect.width, e.rect.height);
            // Rasterised in white, so the quad's vertex colour can give the text its colour.
            auto drawn = Text::RenderToTexture(layout, scale, Color32{255, 255, 255, 255});
            e.glyphs = drawn.texture;
            e.gx = drawn.x;
            e.gy = drawn.y;
        }
        if (!e.glyphs || e.glyphs->Empty()) continue;
        // Text outside its rectangle is clipped.
        renderer.SetClip(PixelRect{static_cast<int>(std::floor(e.rect.x)), static_cast<int>(std::floor(e.rect.y)),
                                   static_cast<int>(std::ceil(e.rect.width)), static_cast<int>(std::ceil(e.rect.height))});
        const Texture& g = *e.glyphs;
        TextureSource src = TextureSource::Of(g);
        // The texture is in output pixels, so dividing by the scale returns to screen pixels: 200
        // texels at scale 2 cover 100.
        Quad(renderer, &src, e.rect.x + e.gx, e.rect.y + e.gy, static_cast<float>(g.Width()) / e.scale,
             static_cast<float>(g.Height()) / e.scale, e.style.textColor);
        // Lifts the text clip, which would otherwise cut the next label's background.
        renderer.SetClip(std::nullopt);
    }
}

}  // namespace Engine::UI
