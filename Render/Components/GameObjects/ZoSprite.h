#pragma once
// An image ("img"): a sprite at the element's size; without a width and height it stays at size 0.
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render {

class ZoImageViewObject;

class ZoSprite : public ZoGameObject {
public:
    ZoSprite(ZoScene* scene, const Element& config);

    void Prepare() override;
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;
    // The image of the view object, none without one.
    Engine::UI::Image* GetUIImage() const;

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<ZoImageViewObject> _imgViewObj;
};

}  // namespace Render
