/*
 * Turns straight RGBA8 pixels into a premultiplied level 0 and halves it step by step into smaller
 * levels. The TextureLevels constructor makes level 0 and fixes the count; Level then runs Reduced
 * on the last level made until the wanted index exists. Reduction works on premultiplied values so
 * that each texel's colour weighs in by its alpha. LevelForScale picks an index for a drawing
 * scale, and StraightWithBleed converts a level back to straight alpha.
 */
#include "Engine/Graphics/TextureLevels.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// One axis of the [1 3 3 1] / 8 reduction: output i reads inputs 2i-1 .. 2i+2, clamped at the edges.
template <typename Get>
std::uint32_t Tap(Get get, int i, int n) {
    // Clamping repeats the edge texel, so the weights still add up to 8. With n = 5 and i = 2 the
    // inputs are 3, 4, 5, 6, read as 3, 4, 4, 4: weight 1 on texel 3 and 7 on texel 4.
    auto at = [&](int k) { return get(std::clamp(k, 0, n - 1)); };
    return at(2 * i - 1) + 3 * at(2 * i) + 3 * at(2 * i + 1) + at(2 * i + 2);
}

}  // namespace

PixelLevel Premultiplied(const std::uint8_t* rgba, int width, int height) {
    PixelLevel out{width, height, {}};
    const std::size_t n = static_cast<std::size_t>(width) * height * 4;
    out.rgba.resize(n);
    for (std::size_t i = 0; i < n; i += 4) {
        const std::uint32_t a = rgba[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255 leaves
        // the colour as it was and alpha 0 gives 0.
        for (int c = 0; c < 3; ++c) out.rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * a + 127) / 255);
        out.rgba[i + 3] = static_cast<std::uint8_t>(a);
    }
    return out;
}

PixelLevel Reduced(const PixelLevel& in) {
    const int w = std::max(1, (in.width + 1) / 2), h = std::max(1, (in.height + 1) / 2);
    // Rows first into 16-bit sums (each at most 8 * 255), then columns.
    std::vector<std::uint16_t> rows(static_cast<std::size_t>(w) * in.height * 4);
    for (int y = 0; y < in.height; ++y) {
        const std::uint8_t* src = &in.rgba[static_cast<std::size_t>(y) * in.width * 4];
        std::uint16_t* dst = &rows[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c)
                dst[x * 4 + c] = static_cast<std::uint16_t>(Tap([&](int k) { return src[k * 4 + c]; }, x, in.width));
    }
    PixelLevel out{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 4; ++c) {
                auto get = [&](int k) -> std::uint32_t { return rows[(static_cast<std::size_t>(k) * w + x) * 4 + c]; };
                // Both passes scale by 8, hence the division by 64, with 32 added to round. The
                // largest sum, 64 * 255, gives 255, so no clamp is needed. Colour and alpha share
                // weights and rounding, so a colour not above its alpha stays so.
                out.rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c] =
                    static_cast<std::uint8_t>((Tap(get, y, in.height) + 32) / 64);
            }
    return out;
}

std::vector<std::uint8_t> StraightWithBleed(const PixelLevel& level) {
    const int w = level.width, h = level.height;
    std::vector<std::uint8_t> out(level.rgba.size());
    auto px = [&](int x, int y) { return &level.rgba[(static_cast<std::size_t>(y) * w + x) * 4]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = px(x, y);
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            if (p[3] > 0) {
                // The rounded inverse of Premultiplied, not always exact: 100 at alpha 128 gives
                // 25564 / 128 = 199, where 200 went in. The cap matters only for a colour above
                // its alpha.
                for (int c = 0; c < 3; ++c) o[c] = static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
                o[3] = p[3];
                continue;
            }
            // Alpha-weighted average of the neighbours' straight colours: their premultiplied sums.
            std::uint32_t sum[3] = {0, 0, 0}, alpha = 0;
            // Sums are read from the input level, never from `out`, so colour spreads by one texel
            // only. Neighbours of red 255 at alpha 255 and blue 51 at alpha 51 give alpha 306, red
            // 213 and blue 43.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const std::uint8_t* q = px(nx, ny);
                    for (int c = 0; c < 3; ++c) sum[c] += q[c];
                    alpha += q[3];
                }
            for (int c = 0; c < 3; ++c)
                o[c] = alpha ? static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (sum[c] * 255 + alpha / 2) / alpha)) : 0;
            o[3] = 0;
        }
    return out;
}

int LevelCount(int width, int height) {
    int n = 1;
    // Has to round up just as Reduced does, or the count would not match the levels made: 5 goes
    // to 3, 2 and 1, which is 4 levels.
    for (int s = std::max(width, height); s > 1; s = (s + 1) / 2) ++n;
    return n;
}

int LevelForScale(double texelsPerPixel, int levels) {
    // Written as a negation so that NaN also ends at level 0.
    if (!(texelsPerPixel > 2.0) || levels <= 1) return 0;
    // Rounding the logarithm switches levels at about 2.83, not at 3: a scale of 2.5 gives level 1
    // and 3 gives level 2.
    int level = static_cast<int>(std::lround(std::log2(texelsPerPixel)));
    return std::clamp(level, 0, levels - 1);
}

TextureLevels::TextureLevels(const std::uint8_t* rgba, int width, int height)
    : count_(LevelCount(width, height)) {
    // Draw commands keep references to levels: later levels must not move the earlier ones.
    levels_.reserve(static_cast<std::size_t>(count_));
    // Level 0 is copied at once, so the caller's pixels are not needed after construction.
    levels_.push_back(Premultiplied(rgba, width, height));
}

const PixelLevel& TextureLevels::Level(int index) {
    // The clamp also keeps the vector within its reserved capacity, on which references handed out
    // earlier depend. levels_ grows here without a lock, so calls on one object must not overlap.
    index = std::clamp(index, 0, count_ - 1);
    while (static_cast<int>(levels_.size()) <= index) levels_.push_back(Reduced(levels_.back()));
    return levels_[static_cast<std::size_t>(index)];
}

}  // namespace Engine
