#pragma once
// The view of a component element or group: a canvas group over its children.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoComponentViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoComponentViewObject";

    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _group.Get(); }

    void ResetView() override;

protected:
    void OnPrepare() override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
};

}  // namespace Render
