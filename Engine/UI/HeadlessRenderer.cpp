/*
 * Records triangles and rasterises them in software when the pixels are asked for. BeginFrame
 * drops what was recorded and notes the clear colour, SetClip sets the rectangle that later draws
 * take with them, and DrawTriangles picks a texture level and stores a command per triangle.
 * ReadPixels calls Flush, which splits the surface into bands for RunBand; from there a triangle
 * goes through Triangle, FillAny and Fill down to Blend. The commands hold plain pointers to
 * texture levels, so `drawn_` must own those levels until Flush has finished.
 */
#include "Engine/UI/HeadlessRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace Engine::UI {

namespace {

// Division by 255 without a divide, rounded down and exact for products of two bytes: 65025 gives
// 255, 255 gives 1 and 254 gives 0.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// Adding 0.5 rounds to nearest, as the cast truncates: 0.5 becomes 128.
inline std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Rgba {
    std::uint32_t r, g, b, a;
};

// Blends a premultiplied source colour (already multiplied by the vertex colour) into a pixel.
template <BlendMode M>
inline void Blend(std::uint8_t* d, Rgba s) {
    if constexpr (M == BlendMode::Normal) {
        // An opaque source hides the pixel, so nothing of the destination needs reading.
        if (s.a == 255) {
            d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.r));
            d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.g));
            d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.b));
            d[3] = 255;
            return;
        }
        if (s.a == 0 && (s.r | s.g | s.b) == 0) return;
        // The source is already scaled by its alpha, so only the destination is weighted.
        // Half-transparent white (128) over 255 gives 128 + Div255(255 * 127) = 255.
        std::uint32_t ia = 255 - s.a;
        d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.r + Div255(d[0] * ia)));
        d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.g + Div255(d[1] * ia)));
        d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, s.b + Div255(d[2] * ia)));
        d[3] = static_cast<std::uint8_t>(s.a + Div255(d[3] * ia));
    } else if constexpr (M == BlendMode::Multiply) {
        // Computes d * (s + 1 - a), so a fully transparent source leaves the pixel as it was. The
        // destination's alpha is not touched.
        std::uint32_t ia = 255 - s.a;
        d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, Div255(s.r * d[0] + d[0] * ia)));
        d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, Div255(s.g * d[1] + d[1] * ia)));
        d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, Div255(s.b * d[2] + d[2] * ia)));
    } else {
        // Additive (and screen, drawn additively as the window backend does).
        d[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[0] + s.r));
        // Saturates instead of wrapping, so 200 + 100 stores 255. Alpha stays as it was here too.
        d[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[1] + s.g));
        d[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, d[2] + s.b));
    }
}

// A straight-alpha colour as premultiplied bytes.
inline Rgba Premultiply(float r, float g, float b, float a) {
    // Colours are limited to 1 before the multiplication, so no channel exceeds alpha: r = 2 with
    // a = 0.5 gives 128, not 255. Blend's sums rely on that to stay within a byte.
    a = std::clamp(a, 0.0f, 1.0f);
    return {ToByte(std::min(r, 1.0f) * a), ToByte(std::min(g, 1.0f) * a), ToByte(std::min(b, 1.0f) * a), ToByte(a)};
}

// Bilinear sample of a premultiplied level at texel coordinates in 16.16 fixed point (texel centres
// at i + 0.5), clamped at the edges.
inline Rgba Sample(const PixelLevel& t, std::int64_t u, std::int64_t v) {
    // Moving by half a texel makes the whole part name the left or upper neighbour and the
    // fraction its distance. A coordinate of 1.5 becomes 1.0, so texel 1 is taken unmixed.
    u -= 32768;
    v -= 32768;
    const std::int64_t x = u >> 16, y = v >> 16;
    const std::uint32_t fx = static_cast<std::uint32_t>((u >> 8) & 255), fy = static_cast<std::uint32_t>((v >> 8) & 255);
    // Both neighbours are clamped, so outside the outermost texel centres the edge texel is mixed
    // with itself.
    const int x0 = static_cast<int>(std::clamp<std::int64_t>(x, 0, t.width - 1));
    const int x1 = static_cast<int>(std::clamp<std::int64_t>(x + 1, 0, t.width - 1));
    const int y0 = static_cast<int>(std::clamp<std::int64_t>(y, 0, t.height - 1));
    const int y1 = static_cast<int>(std::clamp<std::int64_t>(y + 1, 0, t.height - 1));
    const std::uint8_t* r0 = t.rgba.data() + static_cast<std::size_t>(y0) * t.width * 4;
    const std::uint8_t* r1 = t.rgba.data() + static_cast<std::size_t>(y1) * t.width * 4;
    const std::uint8_t *p00 = r0 + x0 * 4, *p10 = r0 + x1 * 4, *p01 = r1 + x0 * 4, *p11 = r1 + x1 * 4;
    // The four weights add up to 65536, which the shift by 16 divides out again; the added 32768
    // rounds to nearest.
    const std::uint32_t w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    auto mix = [&](int c) { return (p00[c] * w00 + p10[c] * w10 + p01[c] * w01 + p11[c] * w11 + 32768) >> 16; };
    return {mix(0), mix(1), mix(2), mix(3)};
}

// An attribute over the triangle as a plane: value = dx * x + dy * y + c.
struct Plane {
    double dx = 0, dy = 0, c = 0;
    double At(double x, double y) const { return dx * x + dy * y + c; }
};

// Solves for the plane through the three corner values. With corners (0,0), (10,0), (0,10) and
// values 0, 1, 0, dx is 0.1 and dy is 0, so x = 5 reads 0.5.
Plane MakePlane(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c, float va, float vb, float vc) {
    double x1 = b.x - a.x, y1 = b.y - a.y, x2 = c.x - a.x, y2 = c.y - a.y;
    double det = x1 * y2 - x2 * y1;
    Plane p;
    // Corners on one line have no unique plane; the first value is used throughout rather than
    // dividing by almost zero.
    if (std::fabs(det) < 1e-12) {
        p.c = va;
        return p;
    }
    double d1 = vb - va, d2 = vc - va;
    p.dx = (d1 * y2 - d2 * y1) / det;
    p.dy = (x1 * d2 - x2 * d1) / det;
    p.c = va - p.dx * a.x - p.dy * a.y;
    return p;
}

// x where the edge from p to q crosses the row centre y; endpoints taken in a fixed order so that
// two triangles sharing the edge compute the same value.
double EdgeX(const RenderVertex& p, const RenderVertex& q, double y) {
    const RenderVertex* a = &p;
    const RenderVertex* b = &q;
    if (b->y < a->y || (b->y == a->y && b->x < a->x)) std::swap(a, b);
    // A horizontal edge has no single crossing and would divide by zero, so its left end is
    // returned.
    if (b->y == a->y) return a->x;
    return a->x + (y - a->y) * (static_cast<double>(b->x) - a->x) / (static_cast<double>(b->y) - a->y);
}

bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

struct Span {
    std::uint8_t* row;
    int x0, x1;   // pixels [x0, x1)
    double yc;    // row centre
};

// Normal blending of a premultiplied colour that is the same over the whole span (no texture).
void FillSolid(std::uint8_t* d, int count, const Rgba& m) {
    // An opaque colour replaces the pixel, so its four bytes are packed once and copied along the
    // span.
    if (m.a == 255) {
        std::uint32_t px = m.r | (m.g << 8) | (m.b << 16) | (0xFFu << 24);
        std::uint8_t bytes[4];
        std::memcpy(bytes, &px, 4);
        for (int i = 0; i < count; ++i, d += 4) std::memcpy(d, bytes, 4);
        return;
    }
    for (int i = 0; i < count; ++i, d += 4) Blend<BlendMode::Normal>(d, m);
}

// `mod` and the colour planes are premultiplied.
template <BlendMode M, bool Textured, bool Uniform>
void Fill(const Span& s, const PixelLevel* tex, const Plane& pu, const Plane& pv, const Plane* pc,
          const Rgba& mod) {
    std::uint8_t* d = s.row + static_cast<std::size_t>(s.x0) * 4;
    const int count = s.x1 - s.x0;
    // The template flags are settled at compile time, so the untextured, one-colour case leaves
    // here without paying for the loop below.
    if constexpr (M == BlendMode::Normal && !Textured && Uniform) {
        FillSolid(d, count, mod);
        return;
    }
    double xc = s.x0 + 0.5;
    // Texel coordinates in 16.16 fixed point, stepped along the row.
    std::int64_t u = 0, v = 0, du = 0, dv = 0;
    if constexpr (Textured) {
        // Far outside the texture every texel coordinate clamps the same: keep the numbers in range.
        auto fixed = [](double t) { return static_cast<std::int64_t>(std::floor(std::clamp(t * 65536.0, -0x1p50, 0x1p50))); };
        // The planes hold coordinates as fractions of the texture, so they are scaled to texels at
        // the first pixel's centre. The step follows from the slope: 64 texels over 128 pixels
        // advance by half a texel, or 32768, per pixel.
        u = fixed(pu.At(xc, s.yc) * tex->width);
        v = fixed(pv.At(xc, s.yc) * tex->height);
        du = fixed(pu.dx * tex->width);
        dv = fixed(pv.dx * tex->height);
    }
    // Multiplying by 255 and dividing it out again changes nothing, so texels can pass through as
    // they are.
    const bool white = mod.r == 255 && mod.g == 255 && mod.b == 255 && mod.a == 255;
    for (int i = 0; i < count; ++i, d += 4) {
        Rgba m = mod;
        if constexpr (!Uniform) {
            double cx = s.x0 + i + 0.5;
            // The corner colours are interpolated with straight alpha, so premultiplying comes
            // afterwards, pixel by pixel.
            m = Premultiply(static_cast<float>(pc[0].At(cx, s.yc)), static_cast<float>(pc[1].At(cx, s.yc)),
                            static_cast<float>(pc[2].At(cx, s.yc)), static_cast<float>(pc[3].At(cx, s.yc)));
        }
        Rgba src = m;
        if constexpr (Textured) {
            Rgba t = Sample(*tex, u, v);
            u += du;
            v += dv;
            if (Uniform && white) src = t;
            else src = {Div255(t.r * m.r), Div255(t.g * m.g), Div255(t.b * m.b), Div255(t.a * m.a)};
        }
        Blend<M>(d, src);
    }
}

template <BlendMode M>
void FillAny(const Span& s, const PixelLevel* tex, const Plane& pu, const Plane& pv, const Plane* pc, bool uniform,
             const Rgba& mod) {
    // Turns the run-time choices into template arguments once per span, which keeps them out of
    // the pixel loop.
    if (tex) {
        if (uniform) Fill<M, true, true>(s, tex, pu, pv, pc, mod);
        else Fill<M, true, false>(s, tex, pu, pv, pc, mod);
    } else {
        if (uniform) Fill<M, false, true>(s, tex, pu, pv, pc, mod);
        else Fill<M, false, false>(s, tex, pu, pv, pc, mod);
    }
}

void Triangle(std::uint8_t* pixels, int width, const PixelRect& clip, const PixelLevel* tex, const RenderVertex& a,
              const RenderVertex& b, const RenderVertex& c, BlendMode blend) {
    const RenderVertex* v[3] = {&a, &b, &c};
    // After sorting, v[0] to v[2] is the long edge that spans all rows, and v[1] is where the
    // other side bends. Just the pointers move; a, b and c keep their order for the planes.
    std::sort(v, v + 3, [](const RenderVertex* p, const RenderVertex* q) { return p->y < q->y || (p->y == q->y && p->x < q->x); });
    double yTop = v[0]->y, yMid = v[1]->y, yBottom = v[2]->y;
    // Written as a negation so that NaN heights are rejected along with flat triangles.
    if (!(yBottom > yTop)) return;
    // Rows whose centre lies in [yTop, yBottom).
    int r0 = std::max(clip.y, static_cast<int>(std::ceil(yTop - 0.5)));
    // The end row is exclusive. If one triangle ends and another starts at y = 10.5, both bounds
    // come out as 10, so row 10 belongs to the lower one alone.
    int r1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(yBottom - 0.5)));
    if (r0 >= r1) return;

    Plane pu, pv, pc[4];
    if (tex) {
        pu = MakePlane(a, b, c, a.u, b.u, c.u);
        pv = MakePlane(a, b, c, a.v, b.v, c.v);
    }
    bool uniform = SameColor(a.color, b.color) && SameColor(a.color, c.color);
    Rgba mod = Premultiply(a.color.r, a.color.g, a.color.b, a.color.a);
    if (!uniform) {
        pc[0] = MakePlane(a, b, c, a.color.r, b.color.r, c.color.r);
        pc[1] = MakePlane(a, b, c, a.color.g, b.color.g, c.color.g);
        pc[2] = MakePlane(a, b, c, a.color.b, b.color.b, c.color.b);
        pc[3] = MakePlane(a, b, c, a.color.a, b.color.a, c.color.a);
    } else if (mod.a == 0 && blend != BlendMode::Multiply) {
        // Zero alpha premultiplies to a black that adds nothing in the normal and additive blends.
        return;
    }
    for (int row = r0; row < r1; ++row) {
        double yc = row + 0.5;
        // The left side may be the long edge or the bent one, depending on the triangle, so the
        // two are put in order below.
        double xl = EdgeX(*v[0], *v[2], yc);
        double xr = yc < yMid ? EdgeX(*v[0], *v[1], yc) : EdgeX(*v[1], *v[2], yc);
        if (xl > xr) std::swap(xl, xr);
        // Pixels whose centre lies in [xl, xr).
        int x0 = std::max(clip.x, static_cast<int>(std::ceil(xl - 0.5)));
        // Rounded like the left bound, so neighbours sharing an edge neither leave a gap nor blend
        // a pixel twice.
        int x1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(xr - 0.5)));
        if (x0 >= x1) continue;
        Span s{pixels + static_cast<std::size_t>(row) * width * 4, x0, x1, yc};
        switch (blend) {
            case BlendMode::Normal: FillAny<BlendMode::Normal>(s, tex, pu, pv, pc, uniform, mod); break;
            case BlendMode::Multiply: FillAny<BlendMode::Multiply>(s, tex, pu, pv, pc, uniform, mod); break;
            case BlendMode::Additive:
            case BlendMode::Screen: FillAny<BlendMode::Additive>(s, tex, pu, pv, pc, uniform, mod); break;
        }
    }
}

}  // namespace

// A size below 1 is raised to 1, so the surface has at least one pixel.
HeadlessRenderer::HeadlessRenderer(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
    clip_ = {0, 0, width_, height_};
}

// A real change discards the recorded draws, whose clips were cut to the old surface, and empties
// the pixels so that Flush makes them anew. Cached textures stay, as they don't depend on the
// size.
void HeadlessRenderer::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    pixels_.clear();
    clip_ = {0, 0, width_, height_};
    commands_.clear();
    clearPending_ = false;
}

bool HeadlessRenderer::SetFullScreenWindow(bool fullScreen) {
    fullScreen_ = fullScreen;
    return true;
}

// Counts frames since the last use: with a limit of 30, a texture last drawn in frame 10 goes in
// frame 41. A limit of 0 spares those drawn in the current frame. Levels that recorded draws still
// read survive through `drawn_`.
void HeadlessRenderer::DropCached(std::uint64_t undrawnFrames) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastFrame > undrawnFrames) it = cache_.erase(it);
        else ++it;
    }
}

void HeadlessRenderer::ReleaseCachedTextures() { DropCached(0); }

void HeadlessRenderer::BeginFrame(const Color& clear) {
    // Textures not drawn in the last few captured frames are dropped.
    constexpr std::uint64_t kCacheFrames = 30;
    ++frame_;
    DropCached(kCacheFrames);
    clip_ = {0, 0, width_, height_};
    // Draws of a frame that was never read are thrown away here, without having been rasterised.
    commands_.clear();
    drawn_.clear();
    clearPending_ = true;
    Rgba c = Premultiply(clear.r, clear.g, clear.b, clear.a);
    clear_[0] = static_cast<std::uint8_t>(c.r);
    clear_[1] = static_cast<std::uint8_t>(c.g);
    clear_[2] = static_cast<std::uint8_t>(c.b);
    clear_[3] = static_cast<std::uint8_t>(c.a);
}

void HeadlessRenderer::SetClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        clip_ = {0, 0, width_, height_};
        return;
    }
    // Clamps the two corners rather than the size, so the part off the surface is cut away: x =
    // -10 with w = 50 becomes x = 0, w = 40. The rasteriser relies on this, as it checks pixel
    // positions against the clip alone.
    int x0 = std::clamp(clip->x, 0, width_), y0 = std::clamp(clip->y, 0, height_);
    int x1 = std::clamp(clip->x + std::max(clip->w, 0), 0, width_);
    int y1 = std::clamp(clip->y + std::max(clip->h, 0), 0, height_);
    clip_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

TextureLevels* HeadlessRenderer::Levels(const TextureSource& source) {
    Cached& c = cache_[source.key];
    // A new version or size under the same key makes the copy stale.
    if (!c.levels || c.version != source.version || c.width != source.width || c.height != source.height) {
        const std::uint8_t* rgba = source.Pixels();
        if (!rgba) return nullptr;
        // A new object rather than an update in place: commands recorded earlier in the frame may
        // still point into the old levels.
        c.levels = std::make_shared<TextureLevels>(rgba, source.width, source.height);
        c.version = source.version;
        c.width = source.width;
        c.height = source.height;
    }
    c.lastFrame = frame_;
    if (drawn_.empty() || drawn_.back() != c.levels) drawn_.push_back(c.levels);
    return c.levels.get();
}

void HeadlessRenderer::DrawTriangles(const TextureSource* texture, const std::vector<RenderVertex>& vertices,
                                     const std::vector<int>& indices, BlendMode blend) {
    if (clip_.Empty()) return;
    if (texture && !texture->HasPixels()) return;
    const PixelLevel* level = nullptr;
    if (texture) {
        TextureLevels* levels = Levels(*texture);
        if (!levels) return;
        // The level is chosen once for the whole batch, from its overall scale, not per triangle.
        double scale = TexelsPerPixel(texture->width, texture->height, vertices, indices);
        level = &levels->Level(LevelForScale(scale, levels->Count()));
    }
    const int n = static_cast<int>(vertices.size());
    // One or two leftover indices at the end form no triangle and are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // An index outside the vertices drops its triangle alone; the rest of the batch is still
        // recorded.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        // Vertices and clip are copied, so the caller may refill its buffers and move the clip
        // before the frame is read.
        commands_.push_back({{vertices[a], vertices[b], vertices[c]}, level, blend, clip_});
    }
}

// Clears and draws the rows [rowBegin, rowEnd) and writes no others, which lets bands run at the
// same time without locks. The commands are just read.
void HeadlessRenderer::RunBand(int rowBegin, int rowEnd) {
    if (clearPending_) {
        const std::size_t row = static_cast<std::size_t>(width_) * 4;
        std::uint8_t* first = &pixels_[static_cast<std::size_t>(rowBegin) * row];
        // The first row is filled pixel by pixel, and the others are copied from it in whole rows.
        for (std::size_t i = 0; i < row; i += 4) std::memcpy(first + i, clear_, 4);
        for (int y = rowBegin + 1; y < rowEnd; ++y) std::memcpy(&pixels_[y * row], first, row);
    }
    for (const Command& c : commands_) {
        int y0 = std::max(c.clip.y, rowBegin), y1 = std::min(c.clip.y + c.clip.h, rowEnd);
        if (y0 >= y1) continue;
        // Cuts the clip to the band. A triangle crossing several bands is drawn in part by each,
        // without a seam, because a row's span depends on the row alone.
        PixelRect clip{c.clip.x, y0, c.clip.w, y1 - y0};
        Triangle(pixels_.data(), width_, clip, c.texture, c.v[0], c.v[1], c.v[2], c.blend);
    }
}

void HeadlessRenderer::Flush() {
    // The surface is made on its first use: a program that never captures a frame never pays for it.
    const std::size_t size = static_cast<std::size_t>(width_) * height_ * 4;
    if (pixels_.size() != size) pixels_.assign(size, 0);
    // With nothing new recorded the surface is kept, so reading twice gives the same image.
    if (commands_.empty() && !clearPending_) return;
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    int threads = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    // Small frames and few draws are not worth the threads.
    if (static_cast<long>(width_) * height_ < 256 * 256 || commands_.size() < 4) threads = 1;
    if (threads == 1) {
        RunBand(0, height_);
    } else {
        std::vector<std::thread> pool;
        // Rounded up so the bands cover all rows. Ten rows for 8 threads make bands of 2, and the
        // threads past the fifth band find b0 < b1 false and are not started.
        int band = (height_ + threads - 1) / threads;
        for (int t = 1; t < threads; ++t) {
            int b0 = t * band, b1 = std::min(height_, b0 + band);
            if (b0 < b1) pool.emplace_back([this, b0, b1] { RunBand(b0, b1); });
        }
        RunBand(0, std::min(band, height_));
        // The workers read the commands and texture levels, so both may be released only after the
        // joins.
        for (auto& th : pool) th.join();
    }
    commands_.clear();
    drawn_.clear();
    clearPending_ = false;
}

std::optional<FramePixels> HeadlessRenderer::ReadPixels() {
    Flush();
    return FramePixels{width_, height_, pixels_};
}

}  // namespace Engine::UI
