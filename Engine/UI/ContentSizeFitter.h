#pragma once
// Sets its object's size to what the object's layout group or label asks (the minimum or the
// preferred size), per axis, keeping the anchors. The layout pass fits it every frame while it is
// enabled; turning it on fits it at once, and while it is off the object keeps its last size.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode Fit(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    // Fits one axis of the object and lays out its subtree along it, at once.
    void SetLayoutHorizontal();
    void SetLayoutVertical();

    void OnEnable() override;
    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
