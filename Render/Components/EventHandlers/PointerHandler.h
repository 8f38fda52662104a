/*
 * Gives each of the five pointer events its own PointerActionList and passes the event on
 * unchanged. No state links the events, so a click action runs whether or not actions for down and
 * up are registered. Actions receive the event by reference, so a change one makes to it is seen
 * by those after it.
 */
#pragma once
// Forwards the pointer events that reach its object to the actions registered with it, in the order
// they were added.
#include "Engine/Scene/Component.h"
#include "Engine/UI/EventHandlers.h"
#include "Render/Components/EventHandlers/PointerAction.h"

namespace Render {

class PointerHandler : public Engine::Component,
                       public Engine::UI::IPointerDownHandler,
                       public Engine::UI::IPointerUpHandler,
                       public Engine::UI::IPointerClickHandler,
                       public Engine::UI::IPointerEnterHandler,
                       public Engine::UI::IPointerExitHandler {
public:
    PointerActionList OnPointerEnterHandler;
    PointerActionList OnPointerExitHandler;
    PointerActionList OnPointerDownHandler;
    PointerActionList OnPointerUpHandler;
    PointerActionList OnPointerClickHandler;

    // Empties all five lists at once, for an object that is to serve with new actions. Events that
    // arrive afterwards do nothing until actions are added again.
    void Clear() {
        for (auto* list : {&OnPointerEnterHandler, &OnPointerExitHandler, &OnPointerDownHandler, &OnPointerUpHandler,
                           &OnPointerClickHandler})
            list->Clear();
    }

    void OnPointerDown(Engine::UI::PointerEventData& e) override { OnPointerDownHandler.Invoke(e); }
    void OnPointerUp(Engine::UI::PointerEventData& e) override { OnPointerUpHandler.Invoke(e); }
    void OnPointerClick(Engine::UI::PointerEventData& e) override { OnPointerClickHandler.Invoke(e); }
    void OnPointerEnter(Engine::UI::PointerEventData& e) override { OnPointerEnterHandler.Invoke(e); }
    void OnPointerExit(Engine::UI::PointerEventData& e) override { OnPointerExitHandler.Invoke(e); }
};

}  // namespace Render
