#pragma once
// Rasterising a laid-out text into RGBA pixels (8-bit anti-aliased coverage in the text colour,
// straight alpha). `scale` is pixels per layout unit: a label drawn on a canvas scaled by 1.5 is
// laid out once at its own size and rendered at scale 1.5. Synthetic bold thickens outlines by
// size / 24 and synthetic italic slants them by about 12 degrees.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "Engine/Graphics/Texture.h"
#include "Engine/Text/TextLayout.h"

namespace Engine::Text {

struct RenderedText {
    std::shared_ptr<Texture> texture;  // none when the layout has no ink (empty or blank text)
    // Where the texture's top-left corner lies from the layout box's top-left, in layout units
    // (y downwards); the texture covers every glyph, also glyphs outside the box.
    float x = 0, y = 0;
    float scale = 1;
};

// Rendered glyphs are kept for the next texts within these bounds; past them, the glyphs drawn
// least recently are dropped (and rendered again if drawn again).
struct GlyphCacheLimits {
    std::size_t maxGlyphs = 4096;
    std::size_t maxBytes = std::size_t(4) << 20;  // coverage, plus 64 bytes a glyph
};
struct GlyphCacheStats {
    std::size_t glyphs = 0, bytes = 0;
    std::uint64_t rasterized = 0;  // glyphs rendered since start
};
void SetGlyphCacheLimits(const GlyphCacheLimits& limits);
GlyphCacheStats GlyphCacheState();

// A texture exactly covering the glyphs, in `color` (the style's colour when none).
RenderedText RenderToTexture(const TextLayout& layout, float scale = 1.0f, std::optional<Color32> color = {});

// Draws the glyphs over the pixels of `target` (alpha blended) with the layout box's top-left at
// pixel (left, top) counted from the target's top-left; what falls outside is clipped.
void RenderInto(const TextLayout& layout, Texture& target, float left, float top, float scale = 1.0f,
                std::optional<Color32> color = {});

}  // namespace Engine::Text
