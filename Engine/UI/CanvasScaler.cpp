/*
 * Works out the canvas scale for a screen size, either fixed or relative to a reference
 * resolution.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

float CanvasScaler::ScaleToReference(Vector2 screen, Vector2 reference, float match) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    match = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving as equal opposites: twice the width and half
    // the height at match 0.5 give 1 and -1, so scale 1, not 1.25.
    double logW = std::log2(screen.x / reference.x);
    double logH = std::log2(screen.y / reference.y);
    return static_cast<float>(std::exp2(logW + (logH - logW) * match));
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (!Enabled()) return 1;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize)
        return ScaleToReference(screen, referenceResolution, matchWidthOrHeight);
    return scaleFactor > 0 ? scaleFactor : 1;
}

}  // namespace Engine::UI
