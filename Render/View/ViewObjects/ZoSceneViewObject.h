#pragma once
// The view of one running scene: its own canvas (sorting on its own) under the shared scene canvas,
// a full-size button, and the inner object "Canvas" that holds the element objects.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoSceneViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoSceneViewObject";
    // Name of the shared canvas object of the host scene.
    static constexpr const char* kSceneCanvasName = "SceneCanvas";

    static Engine::UI::Canvas* GetParentCanvas();
    static Engine::UI::CanvasScaler* GetParentCanvasScaler();

    Engine::UI::Canvas* GetCanvas() const { return _canvas.Get(); }
    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _canvasGroup.Get(); }
    Engine::Object* GetSubGo() const { return _canvasGo.Get(); }
    Engine::UI::CanvasScaler* GetCanvasScaler() const { return _canvasScaler.Get(); }
    Engine::UI::Button* GetUIButton() const { return _canvasBtn.Get(); }
    Engine::UI::Image* GetUIImage() const { return _canvasImg.Get(); }

    // Sorting override on; the order is capped at the canvas maximum.
    void SetSortingOrder(int order);
    void ResetView() override;

protected:
    void OnPrepare() override;
    void OnSetVisible(bool visible) override;

private:
    static void FindSharedCanvas();

    static Engine::Ref<Engine::UI::Canvas> _singleCanvas;
    static Engine::Ref<Engine::UI::CanvasScaler> _singleCanvasScaler;

    Engine::Ref<Engine::UI::Canvas> _canvas;
    Engine::Ref<Engine::Object> _canvasGo;
    Engine::Ref<Engine::UI::CanvasScaler> _canvasScaler;
    Engine::Ref<Engine::UI::GraphicRaycaster> _graphicRaycaster;
    Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::UI::Button> _canvasBtn;
    Engine::Ref<Engine::UI::Image> _canvasImg;
};

}  // namespace Render
