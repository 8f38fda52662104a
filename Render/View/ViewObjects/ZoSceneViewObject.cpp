/*
 * Builds one scene's canvas stack and finds the canvas that all scenes share. The shared pair sits
 * in static references, filled by whichever view or getter asks first and looked up again once
 * that canvas is gone, while the other components belong to each view. Preparation must come
 * first, because visibility, sorting and reset skip whatever reference yields null.
 */
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

#include <algorithm>

#include "Engine/UI/RectMask.h"

namespace Render {

using namespace Engine::UI;

Engine::Ref<Canvas> ZoSceneViewObject::_singleCanvas;
Engine::Ref<CanvasScaler> ZoSceneViewObject::_singleCanvasScaler;

void ZoSceneViewObject::FindSharedCanvas() {
    // Only the canvas is tested; the scaler is looked up along with it, so the two references come
    // from the same object.
    if (_singleCanvas.Alive()) return;
    Engine::Object* found = Engine::Object::Find(kSceneCanvasName);
    if (!found) {
        // Falls back to a walk over the loaded objects when the direct lookup finds nothing; the
        // callback returns false at the first match to end the walk.
        Engine::Object::VisitLoaded(true, [&](const Engine::Object& o) {
            if (o.Name() != kSceneCanvasName) return true;
            found = const_cast<Engine::Object*>(&o);
            return false;
        });
    }
    // A host scene without one still gets a working stage.
    if (!found) found = Engine::Object::Create(kSceneCanvasName);
    Canvas* canvas = GetUniComponent<Canvas>(found, true);
    CanvasScaler* scaler = GetUniComponent<CanvasScaler>(found, true);
    _singleCanvas = Engine::Ref<Canvas>(canvas);
    _singleCanvasScaler = Engine::Ref<CanvasScaler>(scaler);
}

Canvas* ZoSceneViewObject::GetParentCanvas() {
    FindSharedCanvas();
    return _singleCanvas.Get();
}

CanvasScaler* ZoSceneViewObject::GetParentCanvasScaler() {
    FindSharedCanvas();
    return _singleCanvasScaler.Get();
}

void ZoSceneViewObject::OnPrepare() {
    FindSharedCanvas();
    _canvas = Engine::Ref<Canvas>(AddUniComponent<Canvas>());
    _canvasScaler = Engine::Ref<CanvasScaler>(AddUniComponent<CanvasScaler>());
    _graphicRaycaster = Engine::Ref<GraphicRaycaster>(AddUniComponent<GraphicRaycaster>());
    _canvasGroup = Engine::Ref<CanvasGroup>(AddUniComponent<CanvasGroup>());
    _canvasBtn = Engine::Ref<Button>(AddUniComponent<Button>());

    // Reuses a child that already has this name instead of adding a second.
    Engine::Object* child = GetObject()->FindChild("Canvas");
    if (!child) child = Engine::Object::Create("Canvas", GetObject());
    _canvasGo = Engine::Ref<Engine::Object>(child);
    Image* img = GetUniComponent<Image>(child, true);
    // The image starts off and is switched on with the view by OnSetVisible.
    img->SetEnabled(false);
    _canvasImg = Engine::Ref<Image>(img);
    GetUniComponent<RectMask>(child, true);
}

void ZoSceneViewObject::OnSetVisible(bool visible) {
    if (Canvas* c = _canvas.Get()) {
        c->SetEnabled(visible);
        c->overrideSorting = true;
    }
    if (Button* b = _canvasBtn.Get()) b->SetEnabled(visible);
    if (Image* i = _canvasImg.Get()) i->SetEnabled(visible);
}

void ZoSceneViewObject::ResetView() {
    if (Button* b = _canvasBtn.Get()) b->onClick.RemoveAllListeners();
    if (Image* i = _canvasImg.Get()) {
        i->sprite.reset();
        i->overrideSprite.reset();
    }
    if (CanvasGroup* g = _canvasGroup.Get()) g->alpha = 1;
    if (Engine::Object* child = _canvasGo.Get()) {
        auto& t = child->Transform();
        t.localScale = {1, 1, 1};
        t.localPosition = {0, 0, 0};
        t.hasChanged = true;
    }
    if (Canvas* c = _canvas.Get()) {
        c->SetSortingOrder(0);
        c->overrideSorting = true;
    }
}

void ZoSceneViewObject::SetSortingOrder(int order) {
    if (Canvas* c = _canvas.Get()) {
        c->overrideSorting = true;
        // There is no lower bound, so a negative order passes through as given.
        c->SetSortingOrder(std::min(order, Canvas::kMaxSortingOrder));
    }
}

}  // namespace Render
