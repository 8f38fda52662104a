/*
 * Assembles a text box from parts on two objects: the view's own object carries the group,
 * background and mask, and its child carries the label, outline and scroll view. Scrolling moves
 * that child inside the mask, and each scroll event comes back through OnValueChange, which
 * corrects the offset at the limits. ResetView turns scrolling off again, so a reused view needs
 * EnableScroll anew.
 */
#include "Render/View/ViewObjects/ZoTextViewObject.h"

#include "Engine/UI/Layout.h"

namespace Render {

using namespace Engine::UI;

namespace {
constexpr float kScrollSensitivity = 100;
}

void ZoTextViewObject::OnPrepare() {
    _group = AddUniComponent<CanvasGroup>();
    Image* bg = AddUniComponent<Image>();
    bg->color = kBackgroundColor;
    _uImg_bg = bg;

    Engine::Object* child = GetObject()->FindChild("Text");
    if (!child) child = Engine::Object::Create("Text", GetObject());
    _uTxt_content = GetUniComponent<Label>(child, true);

    RectMask* mask = AddUniComponent<RectMask>();
    mask->SetEnabled(false);
    _mask = mask;

    ScrollView* scroll = GetUniComponent<ScrollView>(child, true);
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->content = Engine::Ref<Engine::Object>(child);
    scroll->scrollSensitivity = kScrollSensitivity;
    scroll->SetEnabled(false);
    // The listener holds a Ref rather than a bare this, so an event arriving after the view is
    // gone finds null and is ignored.
    Engine::Ref<ZoTextViewObject> self(this);
    scroll->onValueChanged.AddListener([self](Engine::Vector2 position) {
        if (ZoTextViewObject* view = self.Get()) view->OnValueChange(position);
    });
    _scroll = scroll;

    _outline = GetUniComponent<Outline>(child, true);
}

void ZoTextViewObject::OnSetVisible(bool visible) {
    if (Image* bg = _uImg_bg.Get()) bg->SetEnabled(visible);
    if (Label* text = _uTxt_content.Get()) text->SetEnabled(visible);
}

void ZoTextViewObject::ResetView() {
    ViewObject::ResetView();
    if (RectMask* mask = _mask.Get()) mask->SetEnabled(false);
    if (ScrollView* scroll = _scroll.Get()) scroll->SetEnabled(false);
    if (Label* text = _uTxt_content.Get()) {
        Engine::RectTransform& t = text->GetObject()->Transform();
        // The label may have been scrolled; without this the next text would start at the old
        // offset.
        t.anchoredPosition = {0, 0};
        t.hasChanged = true;
        text->SetText("");
    }
    if (Image* bg = _uImg_bg.Get()) bg->color = kBackgroundColor;
    if (Engine::RectTransform* t = GetRectTrans()) {
        t->localScale = {1, 1, 1};
        t->hasChanged = true;
    }
    ResetGroup(_group.Get());
}

void ZoTextViewObject::SetContent(const std::string& text) {
    if (Label* label = _uTxt_content.Get()) label->SetText(text);
}

void ZoTextViewObject::EnableScroll(bool enable) {
    // The mask and scroll view are set up during preparation, so an early request would otherwise
    // find nothing to switch.
    if (!IsPrepared()) Prepare();
    if (RectMask* mask = _mask.Get()) mask->SetEnabled(enable);
    if (ScrollView* scroll = _scroll.Get()) scroll->SetEnabled(enable);
}

void ZoTextViewObject::SetOutline(const Color& color, float width) {
    Outline* outline = _outline.Get();
    if (!outline || width < 0) return;
    if (width == 0) {
        outline->SetEnabled(false);
        return;
    }
    outline->SetEnabled(true);
    outline->effectColor = color;
    outline->effectDistance = {width, width};
}

void ZoTextViewObject::OnValueChange(Engine::Vector2) {
    Label* text = _uTxt_content.Get();
    if (!text || !GetObject()) return;
    Engine::Object* child = text->GetObject();
    const float a = Layout::Rect(*GetObject()).height;
    const float b = Layout::Rect(*child).height;
    Engine::RectTransform& t = child->Transform();
    const float c = t.anchoredPosition.y;
    // With a view 100 high and text 300 high the limits are -100 and 100: an offset of -150 is set
    // to -100, 150 to 100, and 40 returns early without marking the transform as changed.
    if (c <= (a - b) / 2) {
        t.anchoredPosition = {0, (a - b) / 2};
    } else if (c >= (b - a) / 2) {
        t.anchoredPosition = {0, (b - a) / 2};
    } else {
        return;
    }
    t.hasChanged = true;
}

void ZoTextViewObject::EnableClick(bool enable) {
    if (CanvasGroup* group = _group.Get()) group->blocksRaycasts = enable;
}

}  // namespace Render
