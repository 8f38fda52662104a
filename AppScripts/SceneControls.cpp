/*
 * Resolves a control's full path from the root objects of the component's scene; without an object
 * or a scene the result is null.
 */
#include "AppScripts/SceneControls.h"

#include "Engine/Scene/Scene.h"

namespace AppScripts::SceneControls {

Engine::Object* Find(const Engine::Component& inScene, const std::string& path) {
    Engine::Object* self = inScene.GetObject();
    Engine::Scene* scene = self ? self->GetScene() : nullptr;
    return scene ? Engine::Object::FindInRoots(scene->RootObjects(), path, false) : nullptr;
}

}  // namespace AppScripts::SceneControls
