#pragma once
// The view of a button element: a canvas group, an image and a button.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoButtonViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoButtonViewObject";

    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _group.Get(); }
    Engine::UI::Button* GetUIButton() const { return _uBtn.Get(); }
    Engine::UI::Image* GetUIImage() const { return _uImg.Get(); }

    void ResetView() override;

protected:
    void OnPrepare() override;
    void OnSetVisible(bool visible) override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Ref<Engine::UI::Image> _uImg;
    Engine::Ref<Engine::UI::Button> _uBtn;
};

}  // namespace Render
