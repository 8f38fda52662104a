/*
 * Carries a view object through its life: Prepare lets the kind build its pieces in OnPrepare,
 * SetVisible records the flag and passes it to OnSetVisible, and ResetView readies the object for
 * its next user. Kinds override these hooks and call the two static reset helpers on their own
 * pieces.
 */
#include "Render/View/ViewObjects/ViewObject.h"

#include <exception>

#include <fmt/format.h>

#include "Engine/Core/Console.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

namespace Render {

void ViewObject::Prepare() {
    if (prepared_) return;
    // Set before OnPrepare runs, so a failed build is not tried again.
    prepared_ = true;
    try {
        OnPrepare();
    } catch (const std::exception& e) {
        Engine::Console::Error(fmt::format("Preparing view object failed : {0}", e.what()));
    }
}

void ViewObject::SetTitle(const std::string& title) {
    if (Engine::Object* o = GetObject()) o->SetName(title);
}

Engine::RectTransform* ViewObject::GetRectTrans() const {
    Engine::Object* o = GetObject();
    return o ? &o->Transform() : nullptr;
}

void ViewObject::SetVisible(bool visible) {
    visible_ = visible;
    OnSetVisible(visible);
}

void ViewObject::OnSetVisible(bool visible) {
    if (Engine::Object* o = GetObject()) o->SetActive(visible);
}

void ViewObject::ResetView() {
    if (Engine::Object* o = GetObject()) o->SetActive(true);
}

void ViewObject::ResetGroup(Engine::UI::CanvasGroup* group) {
    if (!group) return;
    group->alpha = 1;
    group->ignoreParentGroups = false;
}

void ViewObject::ResetImage(Engine::UI::Image* image) {
    if (!image) return;
    image->sprite.reset();
    image->overrideSprite.reset();
    image->color = Engine::UI::Color::White();
    if (Engine::Object* o = image->GetObject()) {
        o->Transform().localScale = {1, 1, 1};
        // The scale is written straight into the field, so the change is flagged by hand.
        o->Transform().hasChanged = true;
    }
}

}  // namespace Render
