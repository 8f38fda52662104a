#pragma once
// The view of a text element: a nearly transparent background that takes the pointer over the whole
// box, the child "Text" with the label, its outline and a vertical scroll view (off until asked for),
// and a mask on the view's own object that clips the scrolled text.
#include <string>

#include "Engine/Core/Vector.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Color.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/ScrollView.h"
#include "Render/View/ViewObjects/ViewObject.h"

namespace Render {

class ZoTextViewObject : public ViewObject {
public:
    static constexpr const char* kClassName = "ZoTextViewObject";
    // Alpha 1/255: invisible, yet the whole box takes pointer input.
    static constexpr Engine::UI::Color kBackgroundColor{0, 0, 0, 1.0f / 255.0f};

    Engine::UI::CanvasGroup* GetCanvasGroup() const { return _group.Get(); }
    Engine::UI::Label* GetUIContent() const { return _uTxt_content.Get(); }
    Engine::UI::Image* GetUIBackground() const { return _uImg_bg.Get(); }
    Engine::UI::Outline* GetOutline() const { return _outline.Get(); }
    Engine::UI::RectMask* GetMask() const { return _mask.Get(); }
    Engine::UI::ScrollView* GetScroll() const { return _scroll.Get(); }

    void SetContent(const std::string& text);
    // Mask and scroll view together.
    void EnableScroll(bool enable);
    // Width 0 hides the outline, a positive width shows it at distance (width, width); a negative
    // width changes nothing.
    void SetOutline(const Engine::UI::Color& color, float width);
    // Keeps the scrolled text from passing either end; text shorter than the view stays at the top.
    void OnValueChange(Engine::Vector2 position);

    void EnableClick(bool enable) override;
    void ResetView() override;

protected:
    void OnPrepare() override;
    void OnSetVisible(bool visible) override;

private:
    Engine::Ref<Engine::UI::CanvasGroup> _group;
    Engine::Ref<Engine::UI::Image> _uImg_bg;
    Engine::Ref<Engine::UI::Label> _uTxt_content;
    Engine::Ref<Engine::UI::Outline> _outline;
    Engine::Ref<Engine::UI::RectMask> _mask;
    Engine::Ref<Engine::UI::ScrollView> _scroll;
};

}  // namespace Render
