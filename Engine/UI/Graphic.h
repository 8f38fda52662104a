#pragma once
// Base of the drawable widgets: a colour, whether it takes pointer hits, and the mesh it draws.
#include "Engine/Scene/Component.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/RectLayout.h"
#include "Engine/UI/UIMesh.h"

namespace Engine::UI {

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour when drawn; selectables set it for their pressed and disabled looks.
    Color stateTint = Color::White();

    // The mesh for the object's rectangle, in its own space. Empty when there is nothing to draw.
    // `pixelScale` is screen pixels per unit of that space (texts render at it).
    virtual void BuildMesh(const LayoutRect& rect, float pixelScale, UIMesh& mesh) = 0;
    // The meshes to draw, in order; graphics with several textures or blend modes give one per batch.
    virtual void BuildMeshes(const LayoutRect& rect, float pixelScale, std::vector<UIMesh>& meshes) {
        meshes.resize(1);
        BuildMesh(rect, pixelScale, meshes[0]);
    }
    // Whether a point of the object's own space hits the graphic (within its rectangle).
    virtual bool HitTest(const LayoutRect& rect, Vector2 local) const { return rect.Contains(local); }

    Color DrawColor() const { return color * stateTint; }

protected:
    Graphic() = default;
    Graphic(const Graphic& o) : Component(o), color(o.color), raycastTarget(o.raycastTarget) {}
};

}  // namespace Engine::UI
