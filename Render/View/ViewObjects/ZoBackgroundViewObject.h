#pragma once
// The view of a background element: a canvas group and an image.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoBackgroundViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoBackgroundViewObject";

    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _group.Get(); }
    Engine::UI::Image* GetUIImage() const { return _uImg.Get(); }

    void ResetView() override;

protected:
    void OnPrepare() override;
    void OnSetVisible(bool visible) override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Ref<Engine::UI::Image> _uImg;
};

}  // namespace Render
