/*
 * Puts a canvas group and an image on the view's object and keeps references to both. Visibility
 * switches the image alone, while clicks depend on the group's raycast blocking; each setter does
 * nothing when its reference yields null.
 */
#include "Render/View/ViewObjects/ZoImageViewObject.h"

namespace Render {

using namespace Engine::UI;

void ZoImageViewObject::OnPrepare() {
    _group = AddUniComponent<CanvasGroup>();
    _img = AddUniComponent<Image>();
    GetObject()->Transform().localScale = {1, 1, 1};
}

void ZoImageViewObject::OnSetVisible(bool visible) {
    if (Image* img = _img.Get()) img->SetEnabled(visible);
}

void ZoImageViewObject::ResetView() {
    ViewObject::ResetView();
    ResetImage(_img.Get());
    ResetGroup(_group.Get());
}

void ZoImageViewObject::SetImage(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (Image* img = _img.Get()) {
        img->sprite = sprite;
        img->overrideSprite = sprite;
    }
}

void ZoImageViewObject::EnableClick(bool enable) {
    if (CanvasGroup* group = _group.Get()) group->blocksRaycasts = enable;
}

}  // namespace Render
