#pragma once
// The view of an image element: a canvas group and an image.
#include <memory>

#include "Engine/Graphics/Sprite.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoImageViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoImageViewObject";

    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _group.Get(); }
    Engine::UI::Image* GetUIImage() const { return _img.Get(); }
    // Sets both the sprite and the override sprite.
    void SetImage(const std::shared_ptr<Engine::Sprite>& sprite);

    void EnableClick(bool enable) override;
    void ResetView() override;

protected:
    void OnPrepare() override;
    void OnSetVisible(bool visible) override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Ref<Engine::UI::Image> _img;
};

}  // namespace Render
