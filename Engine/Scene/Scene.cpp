/*
 * Looks up a root by exact name; the first match wins, destroyed roots are skipped.
 */
#include "Engine/Scene/Scene.h"

#include "Engine/Scene/Object.h"

namespace Engine {

Object* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (!r->IsDestroyed() && r->Name() == name) return r.get();
    return nullptr;
}

}  // namespace Engine
