/*
 * Hides a background by disabling its image, leaving the engine object's active state alone, and
 * puts image and canvas group back to defaults for reuse.
 */
#include "Render/View/ViewObjects/ZoBackgroundViewObject.h"

namespace Render {

using namespace Engine::UI;

void ZoBackgroundViewObject::OnPrepare() {
    _group = AddUniComponent<CanvasGroup>();
    _uImg = AddUniComponent<Image>();
}

void ZoBackgroundViewObject::OnSetVisible(bool visible) {
    if (Image* img = _uImg.Get()) img->SetEnabled(visible);
}

void ZoBackgroundViewObject::ResetView() {
    ViewObject::ResetView();
    ResetImage(_uImg.Get());
    ResetGroup(_group.Get());
}

}  // namespace Render
