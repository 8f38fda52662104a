#pragma once
// The graphics of every canvas of the loaded scenes in draw order: canvases that sort on their own by
// ascending sorting order (ties in scene order), and within each its active objects depth first.
// Pointer hits test the same list from the end.
#include <optional>
#include <vector>

#include "Engine/Scene/Object.h"
#include "Engine/UI/Affine2.h"
#include "Engine/UI/RectLayout.h"

namespace Engine::UI {

class Canvas;
class Graphic;

struct UIDrawItem {
    Graphic* graphic = nullptr;
    Object* object = nullptr;
    LayoutRect rect;                  // in the object's own space
    Affine2 toWorld;
    std::optional<LayoutRect> clip;   // world space, from the masks above
    float alpha = 1;                  // combined canvas-group alpha
    bool blocksRaycasts = true;       // combined canvas-group raycast blocking
    bool canvasTakesHits = true;      // the sorting canvas has no disabled raycaster
    Canvas* canvas = nullptr;         // the canvas it sorts with
};

class UIDrawList {
public:
    static void Collect(std::vector<UIDrawItem>& out);
};

}  // namespace Engine::UI
