/*
 * Turns the glyphs of a layout into coverage bitmaps with FreeType and blends them into RGBA
 * pixels. Both render calls take TextLock, let Place find or rasterise each glyph in one
 * process-wide cache, and pass the resulting pixel positions to Blend. The positions point at
 * bitmaps inside the cache, so the lock must be held from Place until Blend has returned. The
 * cache shrinks only at the start of Place, before any such pointer is taken.
 */
#include "Engine/Text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace Engine::Text {
namespace {

// A glyph is rendered at one of four horizontal offsets, a quarter pixel apart. More steps place
// glyphs finer but multiply the cache entries of the same glyph.
constexpr int kSubpixelSteps = 4;
// Bounds each side of a texture made by RenderToTexture; Blend clips whatever lies beyond it.
constexpr int kMaxSide = 8192;

struct GlyphBitmap {
    int left = 0, top = 0;  // from the pen position; top counts upwards
    int width = 0, height = 0;
    std::vector<std::uint8_t> coverage;
    std::uint64_t lastDrawn = 0;  // the text that drew it last (GlyphCache::texts)
};

using GlyphKey = std::tuple<const FontFace*, std::uint32_t, long, bool, bool, int>;

// Rendered glyphs, bounded: past the limits the glyphs drawn least recently go, down to three
// quarters of them, before the next text is placed (never while one is, as it points into it).
struct GlyphCache {
    // Must be a container whose elements stay put on insertion: Placed keeps pointers to bitmaps
    // while later glyphs of the same text are still being added.
    std::map<GlyphKey, GlyphBitmap> glyphs;
    std::size_t bytes = 0;  // of coverage, with a fixed cost per glyph
    std::uint64_t texts = 0, rasterized = 0;
    GlyphCacheLimits limits;

    // The flat 64 makes blank glyphs count too, as their coverage is empty.
    static std::size_t Cost(const GlyphBitmap& g) { return g.coverage.size() + 64; }
    bool Over(std::size_t entries, std::size_t size) const {
        return glyphs.size() > entries || bytes > size;
    }
    // Sorts iterators by age and erases from the oldest; erasing a map node leaves the other
    // iterators valid. With the default limits, 4097 small glyphs lose the 1025 oldest and 3072
    // stay, so the next few texts need no trim.
    void Trim() {
        if (!Over(limits.maxGlyphs, limits.maxBytes)) return;
        std::vector<std::pair<std::uint64_t, std::map<GlyphKey, GlyphBitmap>::iterator>> byAge;
        byAge.reserve(glyphs.size());
        for (auto it = glyphs.begin(); it != glyphs.end(); ++it) byAge.emplace_back(it->second.lastDrawn, it);
        std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [age, it] : byAge) {
            if (!Over(limits.maxGlyphs / 4 * 3, limits.maxBytes / 4 * 3)) break;
            bytes -= Cost(it->second);
            glyphs.erase(it);
        }
    }
};

GlyphCache& Cache() {
    // Created on first use and never deleted, so text can still be drawn while other static
    // objects are destroyed at exit.
    static auto* cache = new GlyphCache();
    return *cache;
}

// Caller holds TextLock().
const GlyphBitmap& Rasterize(const FontFace& face, std::uint32_t glyph, float pixelSize, bool bold, bool italic,
                             int subpixel) {
    // FreeType's 26.6 fixed point: 20 pixels become 1280. Sizes that round to the same 1/64 pixel
    // share one entry.
    long size64 = std::lround(pixelSize * 64.0f);
    GlyphKey key{&face, glyph, size64, bold, italic, subpixel};
    auto& cache = Cache();
    if (auto it = cache.glyphs.find(key); it != cache.glyphs.end()) {
        it->second.lastDrawn = cache.texts;
        return it->second;
    }
    // The entry goes in before rendering. If a step below fails, the blank bitmap stays cached, so
    // the glyph is not tried again for each text, and Place skips it.
    GlyphBitmap& out = cache.glyphs[key];
    out.lastDrawn = cache.texts;
    ++cache.rasterized;
    // Adds only the fixed cost, as coverage is still empty; its size is added after the copy. The
    // two sums must match Cost, which Trim subtracts.
    cache.bytes += GlyphCache::Cost(out);
    FT_Face ft = face.FreeTypeFace();
    // At 72 dpi one point is one pixel, so size64 is the em size in pixels. Hinting and embedded
    // bitmaps are off because the outline is slanted, thickened and shifted below.
    if (size64 <= 0 || FT_Set_Char_Size(ft, 0, size64, 72, 72) != 0 ||
        FT_Load_Glyph(ft, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return out;
    FT_Outline* outline = &ft->glyph->outline;
    if (italic) {
        // 16.16 fixed point: 0x0366A is about 0.2126, the tangent of 12 degrees. x moves right by
        // that share of the height, and points on the baseline stay where they are.
        FT_Matrix slant{0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(outline, &slant);
    }
    // In 1/64 pixel: at 48 pixels the strength is 128, which is two pixels.
    if (bold) FT_Outline_Embolden(outline, std::lround(pixelSize / 24.0f * 64.0f));
    // Step 3 gives 48 units, or 0.75 pixel. Shifting the outline before it is rendered puts the
    // offset into the anti-aliasing.
    FT_Outline_Translate(outline, subpixel * 64 / kSubpixelSteps, 0);
    if (FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
    out.left = ft->glyph->bitmap_left;
    out.top = ft->glyph->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows lie pitch bytes apart, which can differ from the width, so they are copied one at a
        // time into tightly packed coverage. The copy is needed because the next glyph loaded on
        // this face reuses the slot.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(src, src + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    cache.bytes += out.coverage.size();
    return out;
}

// Borrows the bitmap from the cache; valid only until the next Trim.
struct Placed {
    const GlyphBitmap* bitmap;
    int x, y;  // top-left pixel of the bitmap
};

// Rasterises every glyph with the box's top-left at pixel (left, top).
std::vector<Placed> Place(const TextLayout& layout, float left, float top, float scale) {
    std::vector<Placed> placed;
    // Written as a negation so that a NaN scale is turned away as well.
    if (!(scale > 0)) return placed;
    auto& cache = Cache();
    cache.Trim();
    ++cache.texts;
    const float pixelSize = layout.style.fontSize * scale;
    for (const auto& g : layout.glyphs) {
        float penX = left + g.x * scale;
        float whole = std::floor(penX);
        // Splits the pen position into a whole pixel and a quarter step. 10.3 gives pixel 10, step
        // 1; 10.9 rounds to step 4, which is step 0 of pixel 11.
        int subpixel = static_cast<int>(std::lround((penX - whole) * kSubpixelSteps));
        if (subpixel == kSubpixelSteps) {
            subpixel = 0;
            whole += 1;
        }
        // Vertically the pen snaps to whole pixels, so the glyphs of a line share one baseline
        // row.
        int baseline = static_cast<int>(std::lround(top + g.y * scale));
        const auto& bm = Rasterize(*g.face, g.glyph, pixelSize, layout.style.Bold(), layout.style.Italic(), subpixel);
        if (bm.width == 0 || bm.height == 0) continue;
        placed.push_back({&bm, static_cast<int>(whole) + bm.left, baseline - bm.top});
    }
    return placed;
}

void Blend(Texture& target, const std::vector<Placed>& placed, int dx, int dy, Color32 color) {
    const int w = target.Width(), h = target.Height();
    if (w == 0 || h == 0 || placed.empty()) return;
    auto* pixels = reinterpret_cast<Color32*>(target.EditData());
    for (const auto& p : placed) {
        const auto& bm = *p.bitmap;
        for (int y = 0; y < bm.height; ++y) {
            int ty = p.y + dy + y;
            if (ty < 0 || ty >= h) continue;
            for (int x = 0; x < bm.width; ++x) {
                int tx = p.x + dx + x;
                if (tx < 0 || tx >= w) continue;
                unsigned cov = bm.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bm.width) +
                                           static_cast<std::size_t>(x)];
                if (cov == 0) continue;
                // Coverage scaled by the text colour's own alpha, as 0..1.
                float sa = static_cast<float>(cov) / 255.0f * static_cast<float>(color.a) / 255.0f;
                Color32& d = pixels[static_cast<std::size_t>(ty) * static_cast<std::size_t>(w) + static_cast<std::size_t>(tx)];
                float da = static_cast<float>(d.a) / 255.0f;
                // Source-over for straight alpha: colours are weighted by their alpha and divided
                // by the resulting one. Coverage 128 of an opaque colour on a clear pixel keeps
                // the colour unchanged with alpha 128, so edges do not pick up the colour of empty
                // pixels.
                float oa = sa + da * (1.0f - sa);
                // Both alphas can be 0 when the text colour is fully transparent; mix would then
                // divide by zero.
                if (oa <= 0) continue;
                auto mix = [&](std::uint8_t s, std::uint8_t t) {
                    float v = (static_cast<float>(s) * sa + static_cast<float>(t) * da * (1.0f - sa)) / oa;
                    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                d = {mix(color.r, d.r), mix(color.g, d.g), mix(color.b, d.b),
                     static_cast<std::uint8_t>(std::clamp(std::lround(oa * 255.0f), 0L, 255L))};
            }
        }
    }
}

}  // namespace

void SetGlyphCacheLimits(const GlyphCacheLimits& limits) {
    std::lock_guard lock(TextLock());
    // Lower limits drop nothing at once; the next text drawn trims to them.
    Cache().limits = limits;
}

GlyphCacheStats GlyphCacheState() {
    std::lock_guard lock(TextLock());
    const auto& cache = Cache();
    return {cache.glyphs.size(), cache.bytes, cache.rasterized};
}

RenderedText RenderToTexture(const TextLayout& layout, float scale, std::optional<Color32> color) {
    RenderedText out;
    out.scale = scale;
    std::lock_guard lock(TextLock());
    auto placed = Place(layout, 0, 0, scale);
    if (placed.empty()) return out;
    // The union of all bitmap rectangles sets the size and origin of the texture. If the leftmost
    // pixel is -3 at scale 1.5, Blend shifts everything right by 3 and out.x becomes -2 layout
    // units.
    int minX = placed[0].x, minY = placed[0].y, maxX = minX, maxY = minY;
    for (const auto& p : placed) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.bitmap->width);
        maxY = std::max(maxY, p.y + p.bitmap->height);
    }
    out.texture = Texture::Create(std::min(maxX - minX, kMaxSide), std::min(maxY - minY, kMaxSide));
    Blend(*out.texture, placed, -minX, -minY, color.value_or(layout.style.color));
    out.x = static_cast<float>(minX) / scale;
    out.y = static_cast<float>(minY) / scale;
    return out;
}

void RenderInto(const TextLayout& layout, Texture& target, float left, float top, float scale,
                std::optional<Color32> color) {
    std::lock_guard lock(TextLock());
    Blend(target, Place(layout, left, top, scale), 0, 0, color.value_or(layout.style.color));
}

}  // namespace Engine::Text
