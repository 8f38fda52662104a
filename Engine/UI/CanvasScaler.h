#pragma once
// Scales a root canvas: by a constant factor, or to a reference resolution, matching the screen's
// width (0), height (1) or a blend between them in log space.
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class CanvasScaler : public ComponentOf<CanvasScaler> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    // The canvas scale for a screen size.
    float ScaleFor(Vector2 screen) const;
    static float ScaleToReference(Vector2 screen, Vector2 reference, float match);
};

}  // namespace Engine::UI
