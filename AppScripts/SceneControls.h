#pragma once
// Controls of a store-front screen found by their full path in the screen's scene, active or not.
#include <string>

#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"

namespace AppScripts::SceneControls {

// The object at `path` ("Canvas/LoginPanel/ErrorMsg") in the scene of `inScene`; null when absent.
Engine::Object* Find(const Engine::Component& inScene, const std::string& path);

// The component of that type on the object at `path`; empty when either is absent.
template <class T>
Engine::Ref<T> Bind(const Engine::Component& inScene, const std::string& path) {
    Engine::Object* o = Find(inScene, path);
    return o ? Engine::Ref<T>(o->GetComponent<T>()) : Engine::Ref<T>();
}

// The same on the object or below it (a button's own caption).
template <class T>
Engine::Ref<T> BindBelow(const Engine::Component& inScene, const std::string& path) {
    Engine::Object* o = Find(inScene, path);
    return o ? Engine::Ref<T>(o->GetComponentInChildren<T>(true)) : Engine::Ref<T>();
}

}  // namespace AppScripts::SceneControls
