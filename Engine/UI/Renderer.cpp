/*
 * Holds two pure helpers for drawing: one fits the screen's picture into an output, the other
 * measures how many texels a draw packs into a screen pixel.
 */
#include "Engine/UI/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

OutputViewport LetterBox(int screenW, int screenH, int outW, int outH) {
    screenW = std::max(screenW, 1);
    screenH = std::max(screenH, 1);
    outW = std::max(outW, 1);
    outH = std::max(outH, 1);
    OutputViewport v;
    // The smaller ratio makes both sides fit: 800x600 into 1920x1080 takes 1.8 over 2.4, giving
    // 1440x1080 at x 240.
    v.scale = static_cast<float>(std::min(static_cast<double>(outW) / screenW, static_cast<double>(outH) / screenH));
    v.w = std::clamp(static_cast<int>(std::lround(screenW * static_cast<double>(v.scale))), 1, outW);
    v.h = std::clamp(static_cast<int>(std::lround(screenH * static_cast<double>(v.scale))), 1, outH);
    v.x = (outW - v.w) / 2;
    v.y = (outH - v.h) / 2;
    return v;
}

double TexelsPerPixel(int textureWidth, int textureHeight, const std::vector<RenderVertex>& vertices,
                      const std::vector<int>& indices) {
    const int n = static_cast<int>(vertices.size());
    double screen = 0, texels = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        const RenderVertex &a = vertices[ia], &b = vertices[ib], &c = vertices[ic];
        // Each cross product is twice a triangle's area; the factor cancels in the ratio, and fabs
        // makes either winding count.
        screen += std::fabs((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
        texels += std::fabs((double(b.u) - a.u) * (double(c.v) - a.v) - (double(c.u) - a.u) * (double(b.v) - a.v));
    }
    if (screen <= 0) return 0;
    // A 256x256 texture shown whole on a 128x128 square gives 2.
    return std::sqrt(texels * textureWidth * textureHeight / screen);
}

}  // namespace Engine::UI
