#include "Engine/UI/PageDots.h"

#include "Engine/UI/Toggle.h"

namespace Engine::UI {

std::vector<Toggle*> PageDots::Dots() const {
    std::vector<Toggle*> out;
    Object* o = GetObject();
    if (!o) return out;
    for (auto& c : o->Children())
        if (c && !c->IsDestroying())
            if (auto* t = c->GetComponent<Toggle>()) out.push_back(t);
    return out;
}

void PageDots::Refresh() {
    ScrollPage* p = pager.Get();
    int page = p ? p->Page() : -1;
    auto dots = Dots();
    // The new dot first, so a group that keeps one on lets the others go.
    if (page >= 0 && page < static_cast<int>(dots.size())) dots[static_cast<std::size_t>(page)]->SetIsOn(true);
    for (std::size_t i = 0; i < dots.size(); i++)
        if (static_cast<int>(i) != page) dots[i]->SetIsOn(false);
    shown_ = page;
}

void PageDots::LateUpdate() {
    ScrollPage* p = pager.Get();
    if (!p) return;
    auto dots = Dots();
    int page = p->Page();
    for (std::size_t i = 0; i < dots.size(); i++) {
        int at = static_cast<int>(i);
        // A dot turned on that this index did not turn on: the user chose its page.
        if (dots[i]->isOn && at != page && at != shown_) {
            p->GoToPage(at);
            break;
        }
    }
    page = p->Page();
    bool inStep = page == shown_;
    for (std::size_t i = 0; i < dots.size() && inStep; i++) inStep = dots[i]->isOn == (static_cast<int>(i) == page);
    if (!inStep) Refresh();
}

void PageDots::RemapReferences(const CloneMap& map) { pager = map.Remap(pager.Get()); }

void PageDots::WriteDumpFields(Json& out) const {
    ScrollPage* p = pager.Get();
    out["page"] = p ? p->Page() : -1;
    out["dots"] = Dots().size();
}

}  // namespace Engine::UI
