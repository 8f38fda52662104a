/*
 * Builds the mesh of an image: a plain rectangle, nine stretched parts, or a part of the rectangle
 * cut by the fill amount. BuildMesh takes the drawn sprite's texture coordinates, crops them or
 * shrinks the rectangle to keep the aspect, then picks the helper for the type and fill method.
 * The helpers place vertices by fractions of the rectangle with y pointing up, and take the
 * texture coordinates from the same fractions, so a partial fill cuts the picture instead of
 * squeezing it.
 */
#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/UI/ColorText.h"

namespace Engine::UI {

namespace {

struct Uv {
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

// A vertex at a fraction (fx, fy) of the rectangle (0,0 lower left), with matching texture coordinates.
UIVertex At(const LayoutRect& r, const Uv& uv, float fx, float fy, Color c) {
    return {{r.x + r.width * fx, r.y + r.height * fy}, uv.u0 + (uv.u1 - uv.u0) * fx,
            uv.vBottom + (uv.vTop - uv.vBottom) * fy, c};
}

void AddPart(UIMesh& mesh, const LayoutRect& r, const Uv& uv, float fx0, float fy0, float fx1, float fy1, Color c) {
    mesh.AddQuad(At(r, uv, fx0, fy0, c), At(r, uv, fx0, fy1, c), At(r, uv, fx1, fy1, c), At(r, uv, fx1, fy0, c));
}

// A pie of the unit square around its centre, swept from `origin` by `amount` of a full turn.
void AddRadial(UIMesh& mesh, const LayoutRect& r, const Uv& uv, int origin, bool clockwise, float amount, Color c) {
    // Angles with y up, so origins 0 to 3 start at the bottom, right, top and left; other values
    // are clamped into that range.
    const double startDeg[] = {-90, 0, 90, 180};
    double start = startDeg[std::clamp(origin, 0, 3)];
    double sign = clockwise ? -1 : 1;
    double sweep = amount * 360.0;
    // Boundary point of the square [-1, 1]^2 in a direction, as fractions of the rectangle.
    auto edge = [](double deg) {
        double a = deg * std::numbers::pi / 180.0;
        double cx = std::cos(a), cy = std::sin(a);
        // Stretches the direction until its larger component reaches 1, which lands on the
        // square's border: 45 degrees gives the corner (1, 1).
        double t = 1.0 / std::max(std::fabs(cx), std::fabs(cy));
        return std::pair<float, float>{static_cast<float>((cx * t + 1) / 2), static_cast<float>((cy * t + 1) / 2)};
    };
    std::vector<std::pair<float, float>> pts;
    pts.push_back(edge(start));
    // The square's corners lie 45 + 90k degrees along the sweep from any axis start.
    for (int k = 0; k < 4; ++k) {
        double off = 45.0 + 90.0 * k;
        // Corners inside the sweep become points of their own, or the pie would cut them off. A
        // quarter turn sweeps 90 degrees and passes the one at 45, giving two triangles.
        if (off < sweep) pts.push_back(edge(start + sign * off));
    }
    pts.push_back(edge(start + sign * sweep));
    int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back(At(r, uv, 0.5f, 0.5f, c));
    for (auto& p : pts) mesh.vertices.push_back(At(r, uv, p.first, p.second, c));
    // A fan: neighbouring border points form a triangle with the centre, whose index is offset by
    // the vertices already in the mesh.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + static_cast<int>(i), centre + 2 + static_cast<int>(i)});
}

// Nine parts: the corners at the border's size, the edges stretched one way, the middle both ways.
void AddSliced(UIMesh& mesh, const LayoutRect& r, const Uv& uv, const Image::Border& b, float spriteW, float spriteH,
               Color c) {
    // Shrinks two opposite borders in proportion when they don't fit together: 30 and 30 in a
    // width of 40 become 20 each, and the middle disappears.
    auto fit = [](float lo, float hi, float size) {
        lo = std::max(lo, 0.0f), hi = std::max(hi, 0.0f);
        const float k = lo + hi > size && lo + hi > 0 ? size / (lo + hi) : 1.0f;
        return std::pair<float, float>{lo * k, hi * k};
    };
    auto [left, right] = fit(b.left, b.right, r.width);
    auto [bottom, top] = fit(b.bottom, b.top, r.height);
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float du = uv.u1 - uv.u0, dv = uv.vTop - uv.vBottom;
    // Uses the borders before shrinking, so a squeezed corner still shows its whole part of the
    // sprite. A border of 10 on a sprite 100 wide takes a tenth of the range.
    const float us[4] = {uv.u0, uv.u0 + du * std::max(b.left, 0.0f) / spriteW, uv.u1 - du * std::max(b.right, 0.0f) / spriteW,
                         uv.u1};
    const float vs[4] = {uv.vBottom, uv.vBottom + dv * std::max(b.bottom, 0.0f) / spriteH,
                         uv.vTop - dv * std::max(b.top, 0.0f) / spriteH, uv.vTop};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Skips parts without area, such as the border columns of a zero border.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.AddQuad({{xs[i], ys[j]}, us[i], vs[j], c}, {{xs[i], ys[j + 1]}, us[i], vs[j + 1], c},
                         {{xs[i + 1], ys[j + 1]}, us[i + 1], vs[j + 1], c}, {{xs[i + 1], ys[j]}, us[i + 1], vs[j], c});
        }
}

// Texture coordinates narrowed around their centre so the sprite's aspect fills the rectangle.
void Crop(Uv& uv, float spriteAspect, const LayoutRect& r) {
    // Divides by the rectangle's height, so the caller must rule out empty sizes. A square sprite
    // in a 2:1 rectangle loses a quarter of its range at the top and at the bottom.
    const float rectAspect = r.width / r.height;
    if (rectAspect > spriteAspect) {
        const float cut = (uv.vBottom - uv.vTop) * (1 - spriteAspect / rectAspect) / 2;
        uv.vTop += cut;
        uv.vBottom -= cut;
    } else {
        const float cut = (uv.u1 - uv.u0) * (1 - rectAspect / spriteAspect) / 2;
        uv.u0 += cut;
        uv.u1 -= cut;
    }
}

}  // namespace

void Image::SetFillAmount(float amount) { fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::BuildMesh(const LayoutRect& rectIn, float, UIMesh& mesh) {
    // The frame renderer reuses its meshes from one graphic to the next, so earlier contents must
    // go first.
    mesh.Clear();
    const auto& s = DrawnSprite();
    Uv uv;
    LayoutRect rect = rectIn;
    const bool textured = s && s->GetTexture() && !s->GetTexture()->Empty();
    if (textured) {
        mesh.texture = s->GetTexture();
        uv = {s->U0(), s->U1(), s->VTop(), s->VBottom()};
        // Guards the aspect divisions below against zero sizes.
        const bool sized = s->Width() > 0 && s->Height() > 0 && rect.width > 0 && rect.height > 0;
        const float aspect = sized ? static_cast<float>(s->Width()) / static_cast<float>(s->Height()) : 1;
        if (sized && type != Type::Sliced && cropAspect) {
            Crop(uv, aspect, rect);
        } else if (sized && type != Type::Sliced && preserveAspect) {
            // Cropping wins when both options are set. Otherwise the rectangle shrinks around its
            // centre: a square sprite in 200 by 100 gets a width of 100, moved right by 50.
            if (rect.width / rect.height > aspect) {
                float w = rect.height * aspect;
                rect.x += (rect.width - w) / 2;
                rect.width = w;
            } else {
                float h = rect.width / aspect;
                rect.y += (rect.height - h) / 2;
                rect.height = h;
            }
        }
    }
    Color c = DrawColor();
    if (type == Type::Sliced && textured) {
        AddSliced(mesh, rect, uv, border, static_cast<float>(std::max(s->Width(), 1)),
                  static_cast<float>(std::max(s->Height(), 1)), c);
        return;
    }
    // Sliced ends up here when there is no texture to slice, and is drawn as a plain rectangle.
    if (type == Type::Simple || type == Type::Sliced) {
        AddPart(mesh, rect, uv, 0, 0, 1, 1, c);
        return;
    }
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    // Leaves the mesh without vertices, which the frame renderer passes over.
    if (f <= 0) return;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Origin 1 fills from the right, any other value from the left: at 0.25 it covers the
            // fractions 0.75 to 1.
            if (fillOrigin == 1) AddPart(mesh, rect, uv, 1 - f, 0, 1, 1, c);
            else AddPart(mesh, rect, uv, 0, 0, f, 1, c);
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1) AddPart(mesh, rect, uv, 0, 1 - f, 1, 1, c);
            else AddPart(mesh, rect, uv, 0, 0, 1, f, c);
            break;
        case FillMethod::Radial360:
            // A full turn is the whole rectangle, so two triangles replace the fan.
            if (f >= 1) AddPart(mesh, rect, uv, 0, 0, 1, 1, c);
            else AddRadial(mesh, rect, uv, fillOrigin, fillClockwise, f, c);
            break;
    }
}

// A missing sprite is written as null and a nameless one as a marker text, so a dump tells them
// apart. The colour is the image's own, without the state tint.
void Image::WriteDumpFields(Json& out) const {
    const auto& s = ActiveSprite();
    if (s && !s->Name().empty()) out["sprite"] = s->Name();
    else if (s) out["sprite"] = "(unnamed)";
    else out["sprite"] = nullptr;
    if (placeholder) out["placeholder"] = placeholder->Name().empty() ? "(unnamed)" : placeholder->Name();
    out["color"] = ColorText::ToHexRGBA(color);
    out["fillAmount"] = fillAmount;
    out["raycastTarget"] = raycastTarget;
}

}  // namespace Engine::UI
