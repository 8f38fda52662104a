/*
 * Shows a sprite through a pooled view object. Prepare takes the view, Render lays it out and
 * requests the sprite, and the size and position follow when the sprite arrives; destruction hands
 * the view back.
 */
#include "Render/Components/GameObjects/ZoSprite.h"

#include "Render/Components/GameObjects/ViewObjectLease.h"
#include "Render/View/Request/Request.h"
#include "Render/View/ViewObjects/ZoImageViewObject.h"

namespace Render {

ZoSprite::ZoSprite(ZoScene* scene, const Element& config) {
    zoType = "img";
    _config = config;
    SetScene(scene);
    Init();
}

void ZoSprite::Prepare() { TakeView(_imgViewObj); }

Engine::UI::Image* ZoSprite::GetUIImage() const {
    ZoImageViewObject* view = _imgViewObj.Get();
    return view ? view->GetUIImage() : nullptr;
}

void ZoSprite::Render(const JsonMap&, bool, bool) {
    if (IsDestroyed()) return;
    ZoElementConfig& c = elementConfig;
    // Zeroed before the request, so the image takes no room while loading and the callback's size
    // is the one that lasts.
    ApplySize(0, 0);
    Request::LoadSpriteCallback(c.textureSource.value_or(""), Guard([this](Request::SpritePtr sprite) {
        SetImage(GetUIImage(), sprite);
        // Read from elementConfig on arrival, so a change made while loading counts.
        ApplySize(elementConfig.width, elementConfig.height);
        ApplyAnchoredPosition(elementConfig.x, elementConfig.y);
    }));
    ApplyRaycastAndAlpha(c.alpha);
    SetAngle(c.angle);
    ApplyPivot();
    ApplyFlip(c.flipX, c.flipY);
    ApplyActive(c.visible);
    if (ZoImageViewObject* view = _imgViewObj.Get()) view->SetVisible(c.visible);
    PostRender();
}

void ZoSprite::OnDestroyed() {
    ZoGameObject::OnDestroyed();
    ReturnView(_imgViewObj);
}

}  // namespace Render
