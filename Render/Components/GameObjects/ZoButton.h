#pragma once
// A button ("btn"): an image with a text child centred on it.
#include "Render/Components/GameObjects/ZoGameObject.h"

namespace Engine::UI {
class Label;
}

namespace Render {

class ZoButtonViewObject;

class ZoButton : public ZoGameObject {
public:
    ZoButton(ZoScene* scene, const Element& config);

    // The label element, made at the first render.
    std::shared_ptr<ZoGameObject> text;

    void Prepare() override;
    // Nothing: the render rebuilds elementConfig itself.
    void SetConfig() override {}
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;

protected:
    void OnDestroyed() override;

private:
    Engine::Ref<ZoButtonViewObject> _btnViewObj;
    Engine::Ref<Engine::UI::Label> _uTxt;
};

}  // namespace Render
