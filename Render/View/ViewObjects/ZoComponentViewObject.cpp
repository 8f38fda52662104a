/*
 * Adds a canvas group and resets it for reuse; hiding deactivates the whole object, as in the
 * base.
 */
#include "Render/View/ViewObjects/ZoComponentViewObject.h"

namespace Render {

using namespace Engine::UI;

void ZoComponentViewObject::OnPrepare() { _group = AddUniComponent<CanvasGroup>(); }

void ZoComponentViewObject::ResetView() {
    ViewObject::ResetView();
    ResetGroup(_group.Get());
}

}  // namespace Render
