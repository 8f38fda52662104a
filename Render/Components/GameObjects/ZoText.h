#pragma once
// A text ("text"): template text evaluated against the props, laid out in the element's box.
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Components/GameObjects/ZoTextConfig.h"

namespace Engine::UI {
class Label;
}

namespace Render {

class ZoTextViewObject;

class ZoText : public ZoGameObject {
public:
    ZoText(ZoScene* scene, const Element& config);

    void Prepare() override;
    // Nothing: elementConfig stays as built at construction; the render reads _textConfig.
    void SetConfig() override {}
    void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations) override;

    // The box height; with needUpdateHeight a grown web box is stored in the config.
    float GetHeight(bool needUpdateHeight);
    // The UI text, none without a view object.
    Engine::UI::Label* GetText() const;
    ZoTextConfig GetTextConfig() const { return _textConfig; }
    const std::string& GetPrevText() const { return _prevText; }

protected:
    void OnDestroyed() override;

private:
    void Layout();

    std::string _prevText;
    ZoTextConfig _textConfig;
    Engine::Ref<ZoTextViewObject> _txtViewObj;
};

}  // namespace Render
