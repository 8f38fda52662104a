/*
 * Resolves an object path from scene data against the given roots, logging the source when nothing
 * is found.
 */
#include "Engine/Scene/SceneReadContext.h"

#include "Engine/Core/Console.h"
#include "Engine/Scene/Object.h"

namespace Engine {

Object* SceneReadContext::FindObject(std::string_view path) const {
    if (roots_)
        if (Object* o = Object::FindInRoots(*roots_, path, false)) return o;
    Console::Error("Scene " + source_ + ": no object at '" + std::string(path) + "'");
    return nullptr;
}

}  // namespace Engine
