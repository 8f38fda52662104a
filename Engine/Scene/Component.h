#pragma once
// A behaviour attached to an object. The object owns its components; others hold Ref<T>.
//
// Callbacks, as the scene graph raises them:
//   Awake        once, when the object is first active in a live scene (even if the component is disabled)
//   OnEnable     when enabled and the object becomes active in the hierarchy (after Awake)
//   Start        once, before the first Update (the first frame it is active and enabled)
//   Update / LateUpdate  every frame while active and enabled
//   OnGUI        for every immediate-mode GUI event, while active and enabled
//   OnDisable    when disabled, deactivated or destroyed (only after OnEnable)
//   OnApplicationPause(bool), OnApplicationQuit, OnLowMemory   while the object is active
//   OnDestroy    when destroyed (only after Awake)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GuiEvent.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Task.h"

namespace Engine {

class Object;
class RectTransform;
class CloneMap;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    virtual ~Component();

    Object* GetObject() const { return object_; }
    RectTransform& Transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy of a live scene.
    bool IsActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }
    // Awake has run.
    bool IsAwake() const { return awoken_; }
    // Destroy was called; the component goes at the end of the frame.
    bool IsDestroying() const { return destroyPending_ || destroyed_; }

    // Registered type name (ComponentRegistry), else the C++ type name.
    std::string TypeName() const;

    template <class T>
    T* GetComponent() const;

    // Runs `body` as a routine of this component: it stops when the component is destroyed or its object
    // is deactivated. Refused (with an error line) while the object is not active.
    Routine StartRoutine(std::function<Task<void>()> body);
    void StopAllRoutines();

    // A copy for Instantiate; null when the type cannot be copied. Derive from ComponentOf<T> to get one.
    virtual std::shared_ptr<Component> Clone() const { return nullptr; }
    // After a tree was copied: point references into the original tree at the copies.
    virtual void RemapReferences(const CloneMap&) {}
    // Key fields for the object-tree dump.
    virtual void WriteDumpFields(Json&) const {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI(const GuiEvent&) {}
    virtual void OnDisable() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    virtual void OnLowMemory() {}
    virtual void OnDestroy() {}

protected:
    // Copies keep the enabled flag only; the copy is not attached, awake or started.
    Component(const Component& o) : std::enable_shared_from_this<Component>(), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;

private:
    friend class Object;
    friend class SceneGraph;
    friend class SceneManager;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    std::vector<std::weak_ptr<RoutineState>> routines_;
};

// Gives a component type a Clone made with its copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::shared_ptr<Component> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    ComponentOf() = default;
    ComponentOf(const ComponentOf&) = default;
};

}  // namespace Engine

#include "Engine/Scene/Object.h"
