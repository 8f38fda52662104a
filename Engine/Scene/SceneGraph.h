#pragma once
// Internal: the callback and lifetime machinery shared by Object, Component and SceneManager.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Scene/Object.h"

namespace Engine {

class SceneGraph {
public:
    // The object belongs to a loaded scene and is not destroyed.
    static bool IsLive(const Object& o);
    // Awake / OnEnable down a subtree that just became active in the hierarchy of a live scene.
    static void BecameActive(Object& o);
    // OnDisable and routine stops down a subtree that just stopped being active.
    static void BecameInactive(Object& o);
    static void EnableComponent(Component& c);
    static void DisableComponent(Component& c);

    static void QueueDestroy(Object& o);
    static void QueueDestroy(Component& c);
    // Runs queued destructions until none are left.
    static void ProcessDestroyQueue();
    // Disables, raises OnDestroy and detaches a subtree now.
    static void DestroyNow(Object& o);

    // Moves a subtree to a scene (or none).
    static void SetScene(Object& o, Scene* scene);
    static void Detach(Object& o);  // from its parent or its scene's roots

    // The components of active objects of the loaded scenes, in tree order.
    static std::vector<std::shared_ptr<Component>> ActiveComponents();

    // Runs one callback, logging an exception as an error instead of letting it through.
    template <class Fn>
    static void Guard(Component& c, const char* callback, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            LogCallbackException(c, callback, e.what());
        } catch (...) {
            LogCallbackException(c, callback, "unknown exception");
        }
    }
    static void LogCallbackException(Component& c, const char* callback, const std::string& what);

    static Object* Instantiate(const Object& original, Object* parent, CloneMap& map);
    static void Reset();
};

}  // namespace Engine
