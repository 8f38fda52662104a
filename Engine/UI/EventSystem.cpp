#include "Engine/UI/EventSystem.h"

#include <algorithm>

#include "Engine/Core/Input.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/EventHandlers.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIDrawList.h"

namespace Engine::UI {

namespace {

struct State {
    PointerEventData data;
    std::vector<Ref<Object>> hovered;
    Ref<Object> selected;
    Ref<Object> lastClicked;
    double lastClickTime = -1;
    bool hasLastPosition = false;
    Vector2 lastPosition;
    float dragThreshold = 10;
    std::vector<UIDrawItem> items;
};

State& S() {
    static State s;
    return s;
}

Object* Live(const Ref<Object>& r) { return r.Get(); }

// The nearest common ancestor of two objects (or either itself).
Object* CommonRoot(Object* a, Object* b) {
    for (Object* x = a; x; x = x->Parent())
        for (Object* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}

void ExitAndEnter(PointerEventData& e, Object* top) {
    auto& s = S();
    Object* entered = Live(e.pointerEnter);
    if (!top || !entered) {
        auto hovered = s.hovered;
        for (auto it = hovered.rbegin(); it != hovered.rend(); ++it)
            EventSystem::Execute<IPointerExitHandler>(it->Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        s.hovered.clear();
        e.pointerEnter = nullptr;
        if (!top) return;
    }
    if (Live(e.pointerEnter) == top) return;
    Object* root = CommonRoot(Live(e.pointerEnter), top);
    for (Object* t = Live(e.pointerEnter); t && t != root; t = t->Parent()) {
        EventSystem::Execute<IPointerExitHandler>(t, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        std::erase_if(s.hovered, [t](const Ref<Object>& r) { return r.Get() == t || !r.Alive(); });
    }
    e.pointerEnter = top;
    std::vector<Object*> chain;
    for (Object* t = top; t && t != root; t = t->Parent()) chain.push_back(t);
    // Outermost first, as the pointer crosses into them.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        EventSystem::Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        s.hovered.push_back(*it);
    }
}

void Press(PointerEventData& e, Object* top) {
    auto& s = S();
    e.eligibleForClick = true;
    e.delta = {};
    e.dragging = false;
    e.used = false;
    e.pressPosition = e.position;
    // Pressing elsewhere than the selected object's handler deselects it.
    if (EventSystem::GetEventHandler<ISelectHandler>(top) != s.selected.Get()) EventSystem::SetSelectedGameObject(nullptr);
    Object* pressed =
        EventSystem::ExecuteHierarchy<IPointerDownHandler>(top, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed) pressed = EventSystem::GetEventHandler<IPointerClickHandler>(top);
    double now = Time::UnscaledTimeSinceStart();
    if (pressed && pressed == s.lastClicked.Get() && now - s.lastClickTime < EventSystem::kDoubleClickSeconds) ++e.clickCount;
    else e.clickCount = 1;
    s.lastClickTime = now;
    e.pointerPress = pressed;
    e.rawPointerPress = top;
    e.pointerDrag = EventSystem::GetEventHandler<IDragHandler>(top);
}

void Release(PointerEventData& e, Object* top) {
    auto& s = S();
    Object* pressed = Live(e.pointerPress);
    EventSystem::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Object* clickHandler = EventSystem::GetEventHandler<IPointerClickHandler>(top);
    if (pressed && pressed == clickHandler && e.eligibleForClick) {
        s.lastClicked = pressed;
        EventSystem::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    Object* drag = Live(e.pointerDrag);
    if (drag && e.dragging)
        EventSystem::ExecuteHierarchy<IDropHandler>(top, [&](IDropHandler& h) { h.OnDrop(e); });
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    if (drag && e.dragging)
        EventSystem::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.dragging = false;
    e.pointerDrag = nullptr;
}

void Drag(PointerEventData& e) {
    auto& s = S();
    Object* drag = Live(e.pointerDrag);
    if (!drag) return;
    if (!e.dragging) {
        if ((e.position - e.pressPosition).Length() < s.dragThreshold) return;
        EventSystem::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        // A drag is no click.
        e.eligibleForClick = false;
        Object* pressed = Live(e.pointerPress);
        if (pressed && pressed != drag) {
            EventSystem::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.pointerPress = nullptr;
            e.rawPointerPress = nullptr;
        }
        drag = Live(e.pointerDrag);
        if (!drag) return;
    } else if (e.delta == Vector2{}) {
        return;
    }
    EventSystem::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

const ResetEntry kReset{"EventSystem", ResetRank::kUi + 1, &EventSystem::Reset};

}  // namespace

float EventSystem::DragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float pixels) { S().dragThreshold = std::max(0.0f, pixels); }

const PointerEventData& EventSystem::PointerData() { return S().data; }

void EventSystem::Reset() {
    auto& s = S();
    float threshold = s.dragThreshold;
    s = State{};
    s.dragThreshold = threshold;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) {
    auto& items = S().items;
    UIDrawList::Collect(items);
    std::vector<RaycastResult> out;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->blocksRaycasts || !it->canvasTakesHits) continue;
        if (it->clip && !it->clip->Contains(screen)) continue;
        if (!it->toWorld.Invertible()) continue;
        Vector2 local = it->toWorld.Inverse().Apply(screen);
        if (!it->graphic->HitTest(it->rect, local)) continue;
        out.push_back({it->object, local});
    }
    return out;
}

bool EventSystem::IsPointerOverGameObject() { return !RaycastAll(Input::MousePosition()).empty(); }

Object* EventSystem::CurrentSelectedGameObject() { return S().selected.Get(); }

void EventSystem::SetSelectedGameObject(Object* object) {
    auto& s = S();
    Object* old = s.selected.Get();
    if (old == object) return;
    s.selected = object;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // The old object's handler may have selected something else meanwhile.
    if (s.selected.Get() == object)
        Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
    auto& s = S();
    PointerEventData& e = s.data;
    Vector2 pos = Input::MousePosition();
    e.delta = s.hasLastPosition ? pos - s.lastPosition : Vector2{};
    s.lastPosition = pos;
    s.hasLastPosition = true;
    e.position = pos;
    e.scrollDelta = Input::MouseScrollDelta();
    e.button = 0;
    auto hits = RaycastAll(pos);
    Object* top = hits.empty() ? nullptr : hits.front().object;
    e.pointerCurrentRaycast = top;

    ExitAndEnter(e, top);
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    if (down) Press(e, top);
    // The movement of the frame the button goes up still counts towards the drag.
    if (down || up || Input::GetMouseButton(0)) Drag(e);
    if (up) Release(e, top);
    if (e.scrollDelta != Vector2{})
        ExecuteHierarchy<IScrollHandler>(top, [&](IScrollHandler& h) { h.OnScroll(e); });
}

}  // namespace Engine::UI
