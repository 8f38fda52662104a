/*
 * Turns the component's rectangle into one quad, textured or plain, for the UI mesh, and reports
 * its texture name and colour for dumps.
 */
#include "Engine/UI/RawImage.h"

#include "Engine/UI/ColorText.h"

namespace Engine::UI {

void RawImage::BuildMesh(const LayoutRect& rect, float, UIMesh& mesh) {
    mesh.Clear();
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    if (texture && !texture->Empty()) {
        mesh.texture = texture;
        u0 = uvRect.x;
        u1 = uvRect.x + uvRect.width;
        // uvRect counts v upwards; the mesh counts it downwards.
        vBottom = 1 - uvRect.y;
        // With uvRect y 0.25 and height 0.5, vBottom is 0.75 and vTop is 0.25.
        vTop = 1 - (uvRect.y + uvRect.height);
    }
    mesh.AddRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, u0, u1, vTop, vBottom, DrawColor());
}

void RawImage::WriteDumpFields(Json& out) const {
    if (texture) out["texture"] = textureName;
    else out["texture"] = nullptr;
    out["color"] = ColorText::ToHexRGBA(color);
}

}  // namespace Engine::UI
