#include "Engine/UI/Dropdown.h"

#include <algorithm>

#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Toggle.h"

namespace Engine::UI {

namespace {

// The object the template's items go under.
Object* ItemContainer(Object& templ) {
    if (auto* sv = templ.GetComponentInChildren<ScrollView>(true))
        if (Object* c = sv->content.Get()) return c;
    return &templ;
}

// The item: the ancestor of the item label directly under the container, else its first child.
Object* ItemOf(Object& container, Label* label) {
    if (label)
        for (Object* o = label->GetObject(); o; o = o->Parent())
            if (o->Parent() == &container) return o;
    return container.ChildCount() > 0 ? container.GetChild(0) : nullptr;
}

// Moves `o` under the root canvas object, keeping its place and size on screen.
void MoveUnder(Object& o, Object& root) {
    LayoutRect world = Layout::WorldBounds(o);
    o.SetParent(&root);
    auto lo = Layout::ScreenToLocal(root, world.Min());
    auto hi = Layout::ScreenToLocal(root, world.Max());
    if (!lo || !hi) return;
    LayoutRect canvas = Layout::Rect(root);
    auto& t = o.Transform();
    t.anchorMin = t.anchorMax = {0, 0};
    t.pivot = {0, 0};
    t.sizeDelta = *hi - *lo;
    t.anchoredPosition = *lo - canvas.Min();
    t.localRotation = 0;
    t.localScale = {1, 1, 1};
    t.hasChanged = true;
}

Canvas* AddSortingCanvas(Object& o, int order) {
    auto* c = o.GetComponent<Canvas>();
    if (!c) c = o.AddComponent<Canvas>();
    c->overrideSorting = true;
    c->SetSortingOrder(order);
    return c;
}

}  // namespace

void Dropdown::SetValue(int value, bool notify) {
    int n = static_cast<int>(options.size());
    int v = n == 0 ? 0 : std::clamp(value, 0, n - 1);
    bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

std::string Dropdown::SelectedText() const {
    if (value_ < 0 || value_ >= static_cast<int>(options.size())) return "";
    return options[static_cast<std::size_t>(value_)].text;
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t});
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& more) {
    options.insert(options.end(), more.begin(), more.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Label* l = captionText.Get()) l->SetText(SelectedText());
}

void Dropdown::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* rootCanvas = Layout::RootCanvasOf(*GetObject());
    if (!rootCanvas || !templateObject.Get()) return;
    Object& root = *rootCanvas->GetObject();
    AddBlocker(root);
    list_ = BuildList(root);
}

Object* Dropdown::BuildList(Object& root) {
    CloneMap map;
    Object* list = Instantiate(*templateObject.Get(), GetObject(), map);
    if (!list) return nullptr;
    list->SetName("Dropdown List");
    MoveUnder(*list, root);
    AddSortingCanvas(*list, kListSortingOrder);
    FillItems(*list, map);
    list->SetActive(true);
    LayoutRebuilder::Rebuild(*list);
    return list;
}

void Dropdown::FillItems(Object& list, const CloneMap& map) {
    Object* container = ItemContainer(list);
    Object* proto = ItemOf(*container, map.Remap(itemText.Get()));
    if (!proto) return;
    Label* protoLabel = map.Remap(itemText.Get());
    bool placed = container->GetComponent<LayoutGroup>() != nullptr;
    float height = Layout::Rect(*proto).height;
    Vector2 start = proto->Transform().anchoredPosition;
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < options.size(); i++) {
        CloneMap itemMap;
        Object* item = Instantiate(*proto, container, itemMap);
        if (!item) continue;
        item->SetName("Item " + std::to_string(i) + ": " + options[i].text);
        item->SetActive(true);
        if (!placed) item->Transform().anchoredPosition = {start.x, start.y - height * static_cast<float>(i)};
        if (Label* l = itemMap.Remap(protoLabel); l && l != protoLabel) l->SetText(options[i].text);
        if (auto* t = item->GetComponent<Toggle>()) t->SetIsOn(static_cast<int>(i) == value_, false);
        auto* b = item->GetComponent<Button>();
        if (!b) b = item->AddComponent<Button>();
        int index = static_cast<int>(i);
        b->onClick.AddListener([self, index] {
            if (Dropdown* d = self.Get()) {
                d->Hide();
                d->SetValue(index);
            }
        });
    }
    proto->SetActive(false);
    if (!placed) LayoutPass::SetSize(*container, 1, height * static_cast<float>(options.size()));
}

void Dropdown::AddBlocker(Object& root) {
    Object* b = Object::Create("Blocker", &root);
    b->Transform().Stretch();
    AddSortingCanvas(*b, kListSortingOrder - 1);
    b->AddComponent<Image>()->color = {0, 0, 0, 0};
    Ref<Dropdown> self(this);
    b->AddComponent<Button>()->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    blocker_ = b;
}

void Dropdown::Hide() {
    if (Object* l = list_.Get()) Destroy(l);
    if (Object* b = blocker_.Get()) Destroy(b);
    list_.Reset();
    blocker_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    templateObject = map.Remap(templateObject.Get());
    captionText = map.Remap(captionText.Get());
    itemText = map.Remap(itemText.Get());
}

void Dropdown::WriteDumpFields(Json& out) const {
    out["value"] = value_;
    out["options"] = options.size();
    out["expanded"] = IsExpanded();
    out["interactable"] = interactable;
}

}  // namespace Engine::UI
