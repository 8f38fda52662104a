#pragma once
// The object behind one element of a scene or component: a copy of the element record, its typed
// reading, its play and lifecycle state, the engine object that shows it (its container) and the
// event delegates that bind jobs set. The element kinds derive from it.
//
// Lifetime: the owning scene or component holds game objects in std::shared_ptr. A continuation that
// runs later (a texture arriving, a timer) must capture LifeToken() and do nothing once it has expired:
// it expires when the object is destroyed (Destroy) or deleted.
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/Vector.h"
#include "Engine/Scene/Ref.h"
#include "Render/Components/EventHandlers/PointerAction.h"
#include "Render/Components/GameObjects/ZoElementConfig.h"
#include "Render/Structs/Element.h"

namespace Engine {
class Object;
class RectTransform;
class Sprite;
namespace UI {
class Button;
class Image;
class CanvasGroup;
}  // namespace UI
}  // namespace Engine

namespace Render {

class ZoScene;
class IElementCollection;
class PointerHandler;
class DragDropHandler;

class ZoGameObject {
public:
    using PlayAction = std::function<void()>;

    ZoGameObject();
    virtual ~ZoGameObject();
    ZoGameObject(const ZoGameObject&) = delete;
    ZoGameObject& operator=(const ZoGameObject&) = delete;

    std::string zoType = "base";
    Element _config;
    ZoElementConfig elementConfig;
    std::string _lifecycle = "beforeMount";
    int _playCount = 0;
    bool _isPlaying = false;
    bool _isPause = false;
    bool _isStop = false;
    float _angle = 0;
    Engine::Ref<Engine::Object> _container;
    // The object whose transform is the layout transform of the visible part.
    Engine::Ref<Engine::Object> _rectTransform;
    Engine::Ref<Engine::UI::Button> btn;
    Engine::Ref<DragDropHandler> dragDropHandler;
    Engine::Ref<PointerHandler> pointerHandler;
    bool inputEnabled = false;

    PointerAction OnPointerEnter;
    PointerAction OnPointerLeave;
    PointerAction OnClick;
    PointerAction OnPointerDown;
    PointerAction OnPointerUp;
    PointerAction OnPointerMove;
    PlayAction OnStart;
    PlayAction OnPause;
    PlayAction OnResume;
    PlayAction OnStop;
    PlayAction OnEachComplete;
    PlayAction OnComplete;
    PointerAction DefaultOnPointerDown;
    PointerAction DefaultOnPointerUp;
    PointerAction DefaultOnDrag;

    std::string parsedText;
    bool hasClickEvent = false;
    std::string parentId;

    // Virtual operations.
    virtual std::string GetId() const;
    // zoType + ":" + GetId() + ":" + the owning scene's id.
    virtual std::string GetFormattedId() const;
    virtual std::string GetHandoffKey() const;
    virtual ZoScene* GetScene() const;
    virtual std::string GetZoType() const;
    virtual Engine::Object* GetGameObject() const;
    virtual Element GetConfig() const;
    virtual void Prepare();
    virtual void SetConfig();
    // propsT: the resolved props of the enclosing component, or none for scene elements.
    virtual void Render(const JsonMap& propsT, bool forTranslate, bool stopAllAnimations);
    virtual void PostRender();
    virtual void Update();

protected:
    virtual void OnDestroyed();

public:
    virtual void OnBindingDefaultEventHandler(PointerHandler* pointerHandler, DragDropHandler* dragDropHandler);
    virtual void Invoke(const std::string& funcName, const Engine::Json& args);
    // The sprite when the image has none, else its override sprite.
    virtual void SetImage(Engine::UI::Image* image, std::shared_ptr<Engine::Sprite> sprite);
    // Merges the present fields of newConfig into the record, then SetConfig().
    virtual void PatchConfig(const Element& newConfig);
    // The child elements of a group or component; none for other kinds.
    virtual const IElementCollection* GetChildElements() const { return nullptr; }

    // elementConfig from the record, Prepare(), then Render(none, false, false).
    void Init();
    void Destroy();
    void InputEnable();
    void Binding(const std::string& eventName);
    void Handoff(ZoScene* zoScene);

    // A web-layout point as a stage position: (x - W/2, H/2 - y) with W x H the design size.
    static Engine::Vector2 CalcAnchoredPosition(float x, float y);
    // The design size of App::config; 0 counts as 1920 x 1080.
    static Engine::Vector2 DesignSize();
    void SetAngle(float angle);
    Engine::Vector2 GetPivotFromAnchorConfig() const;

    // Expires when the object is destroyed; continuations test it before touching the object.
    std::weak_ptr<void> LifeToken() const { return _life; }
    bool IsDestroyed() const { return !_life; }

    // The layout transform, none without one.
    Engine::RectTransform* GetRectTransform() const;
    Engine::UI::CanvasGroup* GetCanvasGroup() const;

protected:
    // Sets the owning scene (constructors and Handoff).
    void SetScene(ZoScene* scene);

    // Steps of the web layout over elementConfig, which each kind applies in its own order.
    void ApplySize(float width, float height);
    void ApplyAnchoredPosition(float x, float y);
    void ApplyRaycastAndAlpha(float alpha);
    void ApplyPivot();
    void ApplyFlip(bool flipX, bool flipY);
    void ApplyActive(bool visible);
    // Stops the tweens on the layout transform and on the container's canvas group.
    void KillTweens();
    // Runs `fn` on this object later, unless it has been destroyed by then.
    template <class Fn>
    auto Guard(Fn fn) {
        return [life = LifeToken(), fn = std::move(fn)](auto&&... args) {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }
    // Destroys the container with the warning "Cannot recycle view object".
    void DestroyContainerWithWarning();
    // A view object of the kind's pool, titled with GetFormattedId(); its object becomes the container
    // and layout transform, at scale 1 and with its tweens stopped (ViewObjectLease.h).
    template <class V>
    V* TakeView(Engine::Ref<V>& slot);
    // The view object back to its pool with its tweens stopped, or the container destroyed.
    template <class V>
    void ReturnView(Engine::Ref<V>& slot);

private:
    ZoScene* _scene = nullptr;
    std::weak_ptr<ZoScene> _sceneRef;
    bool _sceneShared = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Render
