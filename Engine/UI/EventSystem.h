#pragma once
// The pointer event system. Once a frame (after the input state is set) it raycasts the pointer
// position over the canvases and delivers enter, exit, down, up, click, begin drag, drag, end drag,
// drop and scroll to handler components (EventHandlers.h). It also keeps the selected object.
#include <functional>
#include <vector>

#include "Engine/Core/Vector.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine::UI {

struct RaycastResult {
    Object* object = nullptr;  // the object of the graphic hit
    Vector2 localPosition;     // the point in that object's own space
};

class EventSystem {
public:
    // A press on the object clicked last, sooner than this after the previous press, counts one more
    // in PointerEventData::clickCount (unscaled seconds).
    static constexpr double kDoubleClickSeconds = 0.3;

    // Pixels the pointer must travel from the press before a drag begins.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // One frame of pointer handling from Engine::Input (mouse button 0).
    static void Process();

    // Every graphic under a screen point (bottom-left origin), topmost first: graphics that are raycast
    // targets, under groups that block raycasts, inside their masks, on canvases that take hits.
    static std::vector<RaycastResult> RaycastAll(Vector2 screen);
    static bool IsPointerOverGameObject();

    static Object* CurrentSelectedGameObject();
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    static void SetSelectedGameObject(Object* object);

    // The pointer state of the last frame.
    static const PointerEventData& PointerData();

    // Forgets the pointer and selection state (tests, scene switches).
    static void Reset();

    // Runs `fn` on every enabled component of `object` implementing T; true when there was one.
    template <class T>
    static bool Execute(Object* object, const std::function<void(T&)>& fn) {
        if (!object || object->IsDestroyed() || !object->ActiveInHierarchy()) return false;
        auto comps = object->Components();
        bool any = false;
        for (auto& c : comps) {
            if (!c || c->IsDestroying() || !c->Enabled()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) {
                any = true;
                fn(*t);
            }
        }
        return any;
    }
    // The nearest object from `object` up its parents with an enabled component implementing T.
    template <class T>
    static Object* GetEventHandler(Object* object) {
        for (Object* o = object; o; o = o->Parent()) {
            if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
            for (auto& c : o->Components())
                if (c && !c->IsDestroying() && c->Enabled() && dynamic_cast<T*>(c.get())) return o;
        }
        return nullptr;
    }
    // Execute on GetEventHandler's object; returns it.
    template <class T>
    static Object* ExecuteHierarchy(Object* object, const std::function<void(T&)>& fn) {
        Object* h = GetEventHandler<T>(object);
        if (h) Execute<T>(h, fn);
        return h;
    }
};

}  // namespace Engine::UI
