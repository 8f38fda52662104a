/*
 * Holds what the game objects of a scene have in common: their config, their engine object,
 * pointer input and the way they end. A derived constructor sets config and scene and calls Init,
 * which reads the typed config, then runs Prepare and Render. A derived Render uses the Apply
 * methods to write to the engine object, InputEnable to attach handlers and PostRender to mark the
 * object mounted. Destroy detaches the handlers first and leaves the rest to OnDestroyed. The
 * engine object may be missing at many of these points, so the helpers test for it and do nothing
 * without it.
 */
#include "Render/Components/GameObjects/ZoGameObject.h"

#include <cmath>
#include <exception>

#include "Engine/Core/Console.h"
#include "Engine/Scene/Object.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Render/App/App.h"
#include "Render/Components/EventHandlers/DragDropHandler.h"
#include "Render/Components/EventHandlers/PointerHandler.h"
#include "Render/Components/GameObjects/IElementCollection.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Position.h"

namespace Render {

ZoGameObject::ZoGameObject() {
    // Gives each callback an empty action, so it can be called before one is assigned.
    auto nothing = [] {};
    OnStart = nothing;
    OnPause = nothing;
    OnResume = nothing;
    OnStop = nothing;
    OnEachComplete = nothing;
    OnComplete = nothing;
}

ZoGameObject::~ZoGameObject() = default;

std::string ZoGameObject::GetId() const { return _config._cid.value_or(""); }

std::string ZoGameObject::GetFormattedId() const {
    ZoScene* scene = GetScene();
    return zoType + ":" + GetId() + ":" + (scene ? scene->GetId() : std::string());
}

std::string ZoGameObject::GetHandoffKey() const { return _config.handoffKey.value_or(""); }

ZoScene* ZoGameObject::GetScene() const {
    // A scene that was shared when it was set and has since gone reads as null, so callers have to
    // test the result.
    if (_sceneShared && _sceneRef.expired()) return nullptr;
    return _scene;
}

std::string ZoGameObject::GetZoType() const { return zoType; }

Engine::Object* ZoGameObject::GetGameObject() const { return _container.Get(); }

Element ZoGameObject::GetConfig() const { return _config; }

void ZoGameObject::Prepare() {}

void ZoGameObject::SetConfig() { elementConfig = ZoElementConfig::From(_config); }

void ZoGameObject::Render(const JsonMap&, bool, bool) {}

void ZoGameObject::PostRender() { _lifecycle = "mounted"; }

void ZoGameObject::Update() {}

void ZoGameObject::OnDestroyed() { _lifecycle = "destroyed"; }

void ZoGameObject::OnBindingDefaultEventHandler(PointerHandler* handler, DragDropHandler*) {
    try {
        DefaultOnPointerDown = MakePointerAction(Guard([this](Engine::UI::PointerEventData&) {
            // Pressing dims relative to the current alpha, for example from 1 to 0.3. Releasing
            // takes the configured alpha instead of undoing the factor, so repeated presses leave
            // no trace.
            if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->alpha *= 0.3f;
        }));
        DefaultOnPointerUp = MakePointerAction(Guard([this](Engine::UI::PointerEventData&) {
            if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->alpha = elementConfig.alpha;
        }));
        if (handler) {
            handler->OnPointerDownHandler.Add(DefaultOnPointerDown);
            handler->OnPointerUpHandler.Add(DefaultOnPointerUp);
        }
    } catch (const std::exception& e) {
        LogLog::Error(e.what());
    }
}

void ZoGameObject::Invoke(const std::string&, const Engine::Json&) {}

void ZoGameObject::SetImage(Engine::UI::Image* image, std::shared_ptr<Engine::Sprite> sprite) {
    if (!image) return;
    // The first sprite becomes the base one; later ones go on top as an override and leave the
    // base in place.
    if (!image->sprite)
        image->sprite = std::move(sprite);
    else
        image->overrideSprite = std::move(sprite);
}

// Merges the patch into the record and reads the typed config again. Nothing on screen changes
// until the caller renders, as ZoGameLog::Place does.
void ZoGameObject::PatchConfig(const Element& newConfig) {
    Element::Merge(_config, newConfig);
    SetConfig();
}

// Prepare and Render are virtual, so this has to be called from the constructor of the final
// class; from a base constructor the overrides would not be reached. Render gets null props and
// can look them up in the scene.
void ZoGameObject::Init() {
    elementConfig = ZoElementConfig::From(_config);
    Prepare();
    Render(nullptr, false, false);
}

void ZoGameObject::Destroy() {
    if (IsDestroyed()) return;
    // From here on, pending loads, timers and handlers of this object do nothing.
    _life.reset();
    _lifecycle = "beforeDestroy";
    if (Engine::UI::Button* b = btn.Get()) b->onClick.RemoveAllListeners();
    if (PointerHandler* ph = pointerHandler.Get()) {
        // Default and bound actions sit in the same lists, so both are removed.
        for (const PointerAction& a : {DefaultOnPointerDown, OnPointerDown}) ph->OnPointerDownHandler.Remove(a);
        for (const PointerAction& a : {DefaultOnPointerUp, OnPointerUp}) ph->OnPointerUpHandler.Remove(a);
        ph->OnPointerEnterHandler.Remove(OnPointerEnter);
        ph->OnPointerExitHandler.Remove(OnPointerLeave);
        ph->OnPointerClickHandler.Remove(OnClick);
        Engine::Destroy(ph);
    }
    pointerHandler = nullptr;
    if (DragDropHandler* dh = dragDropHandler.Get()) {
        dh->OnDragHandler.Remove(DefaultOnDrag);
        Engine::Destroy(dh);
    }
    dragDropHandler = nullptr;
    // Comes last, because overrides destroy the container that the handlers above were attached
    // to.
    OnDestroyed();
}

void ZoGameObject::InputEnable() {
    Engine::Object* container = _container.Get();
    // Handlers are attached once, at the first call that finds a container. Renders can therefore
    // call this each time without losing what Binding added.
    if (inputEnabled || !container) return;
    inputEnabled = true;
    hasClickEvent = true;
    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) group->blocksRaycasts = true;

    if (!parentId.empty()) {
        ZoScene* scene = GetScene();
        if (scene && scene->Elements) {
            if (auto parent = scene->Elements->GetElementIncludeGroup(parentId)) {
                // The flag is set along with the group because ApplyRaycastAndAlpha copies it into
                // blocksRaycasts; without it the parent's next render would turn raycasts off
                // again.
                parent->hasClickEvent = true;
                if (Engine::UI::CanvasGroup* group = parent->GetCanvasGroup()) group->blocksRaycasts = true;
            }
        }
    }

    if (zoType == "video") {
        auto* raw = container->GetComponent<Engine::UI::RawImage>();
        if (!raw) raw = container->AddComponent<Engine::UI::RawImage>();
        raw->raycastTarget = true;
    } else {
        auto* image = container->GetComponent<Engine::UI::Image>();
        // An image already there keeps its colour, such as the log's background. An added one is
        // clear, as it serves to take the pointer and not to be seen.
        if (!image) {
            image = container->AddComponent<Engine::UI::Image>();
            image->color = Engine::UI::Color::Clear();
        }
        image->raycastTarget = true;
    }

    // Fresh handlers with empty lists; the old ones go at the end of the frame.
    if (auto* old = container->GetComponent<PointerHandler>()) {
        old->Clear();
        Engine::Destroy(old);
    }
    auto* ph = container->AddComponent<PointerHandler>();
    pointerHandler = Engine::Ref<PointerHandler>(ph);
    if (auto* old = container->GetComponent<DragDropHandler>()) {
        old->Clear();
        Engine::Destroy(old);
    }
    auto* dh = container->AddComponent<DragDropHandler>();
    dragDropHandler = Engine::Ref<DragDropHandler>(dh);

    // Runs after both handlers exist, as overrides add their default actions to them.
    OnBindingDefaultEventHandler(ph, dh);
}

// Needs InputEnable to have run, since without a handler nothing is bound. Event names other than
// those below are ignored.
void ZoGameObject::Binding(const std::string& eventName) {
    PointerHandler* ph = pointerHandler.Get();
    if (!ph) return;
    if (eventName == "click")
        ph->OnPointerClickHandler.Add(OnClick);
    else if (eventName == "pointerdown")
        ph->OnPointerDownHandler.Add(OnPointerDown);
    else if (eventName == "pointerup")
        ph->OnPointerUpHandler.Add(OnPointerUp);
    else if (eventName == "pointerenter")
        ph->OnPointerEnterHandler.Add(OnPointerEnter);
    else if (eventName == "pointerleave")
        ph->OnPointerExitHandler.Add(OnPointerLeave);
}

void ZoGameObject::Handoff(ZoScene* zoScene) {
    // Stays in this state until PostRender sets "mounted", and SetAngle behaves differently in
    // between.
    _lifecycle = "beforeMount";
    SetScene(zoScene);
    // The name contains the scene's id, so it is renewed after the scene has changed.
    if (Engine::Object* container = _container.Get()) container->SetName(GetFormattedId());
}

Engine::Vector2 ZoGameObject::DesignSize() {
    // Each side falls back by itself: a width of 0 with a height of 720 gives 1920 by 720.
    return {App::config.width == 0 ? 1920.0f : static_cast<float>(App::config.width),
            App::config.height == 0 ? 1080.0f : static_cast<float>(App::config.height)};
}

Engine::Vector2 ZoGameObject::CalcAnchoredPosition(float x, float y) {
    const Engine::Vector2 size = DesignSize();
    return Position::WebConvertToCanvas(x, y, size.x / 2, size.y / 2);
}

void ZoGameObject::SetAngle(float angle) {
    // An unchanged angle leaves the stage rotation alone. The exception is 0 on an object being
    // handed over, which is written again to clear any rotation it brought along.
    if (angle == _angle && !(angle == 0 && _lifecycle == "beforeMount")) return;
    _angle = angle;
    Engine::RectTransform* rect = GetRectTransform();
    if (!rect) return;
    // Web angles turn clockwise, stage angles counter-clockwise.
    float z = std::fmod(360.0f - angle, 360.0f);
    // fmod keeps the sign of its first argument: an angle of 450 leaves -90, which becomes 270,
    // the same as for an angle of 90.
    if (z < 0) z += 360.0f;
    rect->localRotation = z;
    rect->hasChanged = true;
}

Engine::Vector2 ZoGameObject::GetPivotFromAnchorConfig() const {
    const List<double>& anchor = _config.anchor;
    // Without an anchor the pivot is the top left corner. Missing entries count as 0, so an anchor
    // of just 0.5 gives (0.5, 1), the middle of the top edge.
    if (!anchor) return {0, 1};
    const float ax = anchor->size() > 0 ? static_cast<float>((*anchor)[0]) : 0.0f;
    const float ay = anchor->size() > 1 ? static_cast<float>((*anchor)[1]) : 0.0f;
    float y = ay;
    if (ay <= 0)
        y = 1;
    else if (ay >= 1)
        y = 0;
    return {ax, y};
}

Engine::RectTransform* ZoGameObject::GetRectTransform() const {
    Engine::Object* o = _rectTransform.Get();
    return o ? &o->Transform() : nullptr;
}

Engine::UI::CanvasGroup* ZoGameObject::GetCanvasGroup() const {
    Engine::Object* o = _container.Get();
    return o ? o->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
}

void ZoGameObject::SetScene(ZoScene* scene) {
    _scene = scene;
    _sceneRef = scene ? scene->weak_from_this() : std::weak_ptr<ZoScene>();
    // False for a null scene and for one that no shared_ptr owns yet, as during its own
    // constructor. GetScene then returns the plain pointer without an expiry test.
    _sceneShared = !_sceneRef.expired();
}

void ZoGameObject::ApplySize(float width, float height) {
    if (Engine::RectTransform* rect = GetRectTransform()) {
        // Here as in the other methods that write to the rect, hasChanged is set after the write.
        rect->sizeDelta = {width, height};
        rect->hasChanged = true;
    }
}

void ZoGameObject::ApplyAnchoredPosition(float x, float y) {
    if (Engine::RectTransform* rect = GetRectTransform()) {
        rect->anchoredPosition = CalcAnchoredPosition(x, y);
        rect->hasChanged = true;
    }
}

void ZoGameObject::ApplyRaycastAndAlpha(float alpha) {
    if (Engine::UI::CanvasGroup* group = GetCanvasGroup()) {
        group->blocksRaycasts = hasClickEvent;
        group->alpha = alpha;
    }
}

void ZoGameObject::ApplyPivot() {
    if (Engine::RectTransform* rect = GetRectTransform()) {
        rect->pivot = GetPivotFromAnchorConfig();
        rect->hasChanged = true;
    }
}

void ZoGameObject::ApplyFlip(bool flipX, bool flipY) {
    if (Engine::RectTransform* rect = GetRectTransform()) {
        // The sign is set from the absolute value, so repeated renders do not flip back and forth:
        // a scale of 2 becomes -2 and stays there.
        rect->localScale.x = flipX ? -std::fabs(rect->localScale.x) : std::fabs(rect->localScale.x);
        rect->localScale.y = flipY ? -std::fabs(rect->localScale.y) : std::fabs(rect->localScale.y);
        rect->hasChanged = true;
    }
}

void ZoGameObject::ApplyActive(bool visible) {
    if (Engine::Object* container = _container.Get()) container->SetActive(visible);
}

void ZoGameObject::KillTweens() {
    Engine::TweenManager& tweens = Engine::TweenManager::Default();
    // Tweens are found by their target. The rect and the container can be different objects, and
    // fades may run on the canvas group, so each is cleared.
    if (Engine::Object* o = _rectTransform.Get()) tweens.KillAll(&o->Transform());
    if (Engine::Object* o = _container.Get()) {
        tweens.KillAll(&o->Transform());
        if (auto* group = o->GetComponent<Engine::UI::CanvasGroup>()) tweens.KillAll(group);
    }
}

void ZoGameObject::DestroyContainerWithWarning() {
    if (Engine::Object* container = _container.Get()) Engine::Destroy(container);
    // The warning is written even when there was no container left to destroy.
    Engine::Console::Warning("Cannot recycle view object");
}

}  // namespace Render
