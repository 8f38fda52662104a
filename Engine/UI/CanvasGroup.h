#pragma once
// Alpha, interactivity and raycast blocking for an object and everything under it. Groups combine
// down the tree (alphas multiply; any group that does not block or is not interactable turns that off
// below it) up to a group that ignores its parents.
#include "Engine/Scene/Component.h"

namespace Engine::UI {

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    void SetAlpha(float a) { alpha = a; }

    // The combined state for an object from the enabled groups on it and above it.
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static State Combined(const Object& object);

    void WriteDumpFields(Json& out) const override;
};

}  // namespace Engine::UI
