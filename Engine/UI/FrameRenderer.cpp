/*
 * Turns the collected draw items into triangle batches for a renderer. Draw begins the frame,
 * collects the items, passes them to DrawItems and ends with the queued GUI labels, so those lie
 * on top. For an item, DrawItems has the graphic build its meshes, sets the clip, and hands the
 * meshes to Submit, first as outline copies and then plainly. One static scratch holds the buffers
 * between calls, so calls must not overlap.
 */
#include "Engine/UI/FrameRenderer.h"

#include <cmath>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/Gui.h"
#include "Engine/UI/Outline.h"

namespace Engine::UI {

namespace {

struct Scratch {
    std::vector<UIDrawItem> items;
    std::vector<UIMesh> meshes;
    std::vector<RenderVertex> vertices;
    // The textures submitted since the frame began, alive until the next one (a recorded frame
    // reads them when it is replayed).
    std::vector<std::shared_ptr<const Texture>> textures;
};

Scratch& S() {
    static Scratch s;
    return s;
}

// Rounds the edges rather than the size, so rectangles sharing an edge still meet in pixels, and
// flips y to a top-left origin. With a screen height of 100, y = 10 and height = 20 give rows 70
// to 90.
std::optional<PixelRect> ToPixels(const std::optional<LayoutRect>& clip, int screenHeight) {
    if (!clip) return std::nullopt;
    int x0 = static_cast<int>(std::floor(clip->x + 0.5f));
    int x1 = static_cast<int>(std::floor(clip->x + clip->width + 0.5f));
    int yTop = static_cast<int>(std::floor(screenHeight - (clip->y + clip->height) + 0.5f));
    int yBottom = static_cast<int>(std::floor(screenHeight - clip->y + 0.5f));
    return PixelRect{x0, yTop, x1 - x0, yBottom - yTop};
}

// Submits a mesh mapped to the screen, its colours multiplied by `tint` or replaced by `replace`.
void Submit(Renderer& r, const UIMesh& mesh, const Affine2& toWorld, Vector2 offset, float alpha,
            const std::optional<Color>& replace, std::vector<RenderVertex>& out) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
    float h = static_cast<float>(r.Height());
    out.resize(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const UIVertex& v = mesh.vertices[i];
        // The offset is added before the transform, so an outline's distance scales and turns with
        // its object.
        Vector2 w = toWorld.Apply(v.position + offset);
        Color c = replace ? *replace : v.color;
        c.a *= alpha;
        out[i] = {w.x, h - w.y, v.u, v.v, c};
    }
    if (mesh.texture) {
        auto& kept = S().textures;
        if (kept.empty() || kept.back() != mesh.texture) kept.push_back(mesh.texture);
        TextureSource src = TextureSource::Of(*mesh.texture);
        r.DrawTriangles(&src, out, mesh.indices, mesh.blend);
    } else {
        r.DrawTriangles(nullptr, out, mesh.indices, mesh.blend);
    }
}

}  // namespace

void FrameRenderer::DrawItems(Renderer& renderer, const std::vector<UIDrawItem>& items) {
    auto& s = S();
    std::optional<PixelRect> current;
    // Puts the renderer in the state `current` starts from, so the comparison below can skip
    // unchanged clips.
    renderer.SetClip(std::nullopt);
    // Output pixels per screen pixel: texts are rasterised for the size they are shown at.
    const float outputScale = renderer.OutputScale() > 0 ? renderer.OutputScale() : 1;
    for (const auto& item : items) {
        if (item.alpha <= 0) continue;
        // The length of (a, b) is the scale whatever the rotation: a = 0, b = 2 at an output scale
        // of 1.5 gives 3.
        float pixelScale =
            outputScale * std::sqrt(item.toWorld.a * item.toWorld.a + item.toWorld.b * item.toWorld.b);
        item.graphic->BuildMeshes(item.rect, pixelScale, s.meshes);
        bool any = false;
        for (const UIMesh& m : s.meshes) any = any || !m.vertices.empty();
        if (!any) continue;
        auto clip = ToPixels(item.clip, renderer.Height());
        bool same = (!clip && !current) || (clip && current && clip->x == current->x && clip->y == current->y &&
                                            clip->w == current->w && clip->h == current->h);
        if (!same) {
            renderer.SetClip(clip);
            current = clip;
        }
        // Outlines go first so the graphic covers their middle: four copies shifted diagonally, in
        // the effect colour instead of the vertex colours.
        for (Outline* o : item.object->GetComponents<Outline>()) {
            if (!o->Enabled()) continue;
            Color c = o->effectColor;
            if (o->useGraphicAlpha) c.a *= item.graphic->DrawColor().a;
            Vector2 d = o->effectDistance;
            for (Vector2 off : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}})
                for (const UIMesh& m : s.meshes) Submit(renderer, m, item.toWorld, off, item.alpha, c, s.vertices);
        }
        for (const UIMesh& m : s.meshes) Submit(renderer, m, item.toWorld, {}, item.alpha, std::nullopt, s.vertices);
    }
    renderer.SetClip(std::nullopt);
}

void FrameRenderer::Draw(Renderer& renderer, const Color& clear) {
    auto& s = S();
    // DrawItems on its own adds to this list without clearing it.
    s.textures.clear();
    renderer.BeginFrame(clear);
    UIDrawList::Collect(s.items);
    DrawItems(renderer, s.items);
    Gui::DrawQueued(renderer);
}

}  // namespace Engine::UI
