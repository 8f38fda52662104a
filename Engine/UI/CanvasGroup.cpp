/*
 * Folds the enabled groups on an object and its ancestors into one state, walking upwards from the
 * object.
 */
#include "Engine/UI/CanvasGroup.h"

#include <algorithm>

namespace Engine::UI {

CanvasGroup::State CanvasGroup::Combined(const Object& object) {
    State s;
    for (const Object* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            // Each alpha is clamped before multiplying, so a group set to 2 can't cancel a
            // parent's 0.5.
            s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the whole object, so other groups beside the one that ignores its parents
        // still count.
        if (stop) break;
    }
    return s;
}

void CanvasGroup::WriteDumpFields(Json& out) const {
    out["alpha"] = alpha;
    out["blocksRaycasts"] = blocksRaycasts;
    out["ignoreParentGroups"] = ignoreParentGroups;
}

}  // namespace Engine::UI
