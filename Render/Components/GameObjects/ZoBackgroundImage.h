#pragma once
// A background ("bg"): an image that fills the design size unless sized, coloured or textured.
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Render {

class ZoBackgroundViewObject;

class ZoBackgroundImage : public ZoGameObject {
public:
    ZoBackgroundImage(ZoScene* scene, const Element& config);

    void Prepare() override;
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<ZoBackgroundViewObject> _bgViewObj;
};

}  // namespace Render
