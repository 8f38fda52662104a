/*
 * Gives each of the four drag phases its own PointerActionList and passes the event straight into
 * it, keeping no drag state between calls. Ordering, removal and the catching of exceptions are
 * left to the list.
 */
#pragma once
// Forwards the drag events that reach its object to the actions registered with it, in the order
// they were added.
#include "Engine/Scene/Component.h"
#include "Engine/UI/EventHandlers.h"
#include "Render/Components/EventHandlers/PointerAction.h"

namespace Render {

class DragDropHandler : public Engine::Component,
                        public Engine::UI::IBeginDragHandler,
                        public Engine::UI::IDragHandler,
                        public Engine::UI::IEndDragHandler,
                        public Engine::UI::IDropHandler {
public:
    PointerActionList OnBeginDragHandler;
    PointerActionList OnDragHandler;
    PointerActionList OnEndDragHandler;
    PointerActionList OnDropHandler;

    // Drops the registered actions of all four phases. When an action calls this during an event,
    // the rest of that event's actions still run, because Invoke works on a snapshot.
    void Clear() {
        for (auto* list : {&OnBeginDragHandler, &OnDragHandler, &OnEndDragHandler, &OnDropHandler}) list->Clear();
    }

    void OnBeginDrag(Engine::UI::PointerEventData& e) override { OnBeginDragHandler.Invoke(e); }
    void OnDrag(Engine::UI::PointerEventData& e) override { OnDragHandler.Invoke(e); }
    void OnEndDrag(Engine::UI::PointerEventData& e) override { OnEndDragHandler.Invoke(e); }
    void OnDrop(Engine::UI::PointerEventData& e) override { OnDropHandler.Invoke(e); }
};

}  // namespace Render
