#pragma once
// The rect layout of one object: anchors and pivot in the parent's rectangle (0..1), the anchored
// position of the pivot and the size delta in pixels, plus the local position, rotation about z (in
// degrees) and scale. anchoredPosition and localPosition describe the same point in different frames;
// the UI layout (Engine/UI) relates them and computes world and screen rectangles.
#include "Engine/Core/Vector.h"

namespace Engine {

class RectTransform {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localPosition{0, 0, 0};
    float localRotation = 0;  // degrees about z
    Vector3 localScale{1, 1, 1};

    // Set by writers of the fields above that want it noticed (layout, tweens); cleared by readers.
    bool hasChanged = true;

    // Stretch to the whole parent rectangle: anchors 0..1, no offset, no size delta.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {0, 0};
        sizeDelta = {0, 0};
        hasChanged = true;
    }
};

}  // namespace Engine
