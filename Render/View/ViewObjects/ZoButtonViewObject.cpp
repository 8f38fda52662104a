/*
 * Shows and hides a button by switching its image and button components together, and clears both
 * for reuse.
 */
#include "Render/View/ViewObjects/ZoButtonViewObject.h"

namespace Render {

using namespace Engine::UI;

void ZoButtonViewObject::OnPrepare() {
    _group = AddUniComponent<CanvasGroup>();
    _uImg = AddUniComponent<Image>();
    _uBtn = AddUniComponent<Button>();
}

void ZoButtonViewObject::OnSetVisible(bool visible) {
    if (Image* img = _uImg.Get()) img->SetEnabled(visible);
    if (Button* btn = _uBtn.Get()) btn->SetEnabled(visible);
}

void ZoButtonViewObject::ResetView() {
    ViewObject::ResetView();
    if (Button* btn = _uBtn.Get()) {
        // Handlers of the last user would otherwise still fire for the next one.
        btn->onClick.RemoveAllListeners();
        btn->targetGraphic.Reset();
    }
    ResetImage(_uImg.Get());
    ResetGroup(_group.Get());
}

}  // namespace Render
