#pragma once
// How element kinds borrow their view objects and give them back.
#include "Engine/Scene/Object.h"
#include "Engine/Tween/TweenManager.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/View/ViewObjects/ViewObjectManager.h"

namespace Render {

template <class V>
V* ZoGameObject::TakeView(Engine::Ref<V>& slot) {
    V* view = ViewObjectManager::Get<V>();
    slot = Engine::Ref<V>(view);
    if (!view) return nullptr;
    view->SetTitle(GetFormattedId());
    _container = Engine::Ref<Engine::Object>(view->GetContainer());
    _rectTransform = _container;
    if (Engine::RectTransform* rect = GetRectTransform()) {
        rect->localScale = {1, 1, 1};
        rect->hasChanged = true;
    }
    KillTweens();
    return view;
}

template <class V>
void ZoGameObject::ReturnView(Engine::Ref<V>& slot) {
    if (V* view = slot.Get()) {
        KillTweens();
        ViewObjectManager::Recycle(view);
    } else {
        DestroyContainerWithWarning();
    }
    // The pooled object may serve another element from now on.
    slot = nullptr;
    _container = nullptr;
    _rectTransform = nullptr;
}

}  // namespace Render
