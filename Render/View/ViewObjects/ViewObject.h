#pragma once
// Base of the view-object kinds: an engine component that builds its pieces once on its own object.
// Every kind keeps the default anchoring at the middle of its parent.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Render/View/ViewObjects/IViewObject.h"

namespace Engine::UI {
class CanvasGroup;
class Image;
}  // namespace Engine::UI

namespace Render {

class ViewObject : public Engine::Component, public IViewObject {
public:
    bool Visible() const final { return visible_; }
    // Runs OnPrepare once; a failure is logged and the object still counts as prepared.
    void Prepare() final;
    bool IsPrepared() const { return prepared_; }
    Engine::Object* GetContainer() const final { return GetObject(); }
    void SetTitle(const std::string& title) final;
    void SetVisible(bool visible) final;
    // The layout transform of the view's engine object.
    Engine::RectTransform* GetRectTrans() const;

    void EnableClick(bool) override {}
    void SetConfig(const std::any&) override {}
    // Reactivates the engine object.
    void ResetView() override;

protected:
    virtual void OnPrepare() {}
    // Activates or deactivates the engine object.
    virtual void OnSetVisible(bool visible);

    // The component of type T on this object, added when missing.
    template <class T>
    T* AddUniComponent() {
        return GetUniComponent<T>(GetObject(), true);
    }
    // The component of type T on `object`; added there only when asked to and missing.
    template <class T>
    static T* GetUniComponent(Engine::Object* object, bool addWhenMissing) {
        if (!object) return nullptr;
        T* c = object->GetComponent<T>();
        if (!c && addWhenMissing) c = object->AddComponent<T>();
        return c;
    }

    // Alpha 1, parent groups honoured.
    static void ResetGroup(Engine::UI::CanvasGroup* group);
    // No sprite or override sprite, white, unit scale of its object.
    static void ResetImage(Engine::UI::Image* image);

private:
    bool visible_ = false;
    bool prepared_ = false;
};

}  // namespace Render
