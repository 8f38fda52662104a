/*
 * Links the tabs of the bottom bar to their screens and keeps one highlight in step with the
 * screen shown. A click restyles the bar first and then asks PanelManager for the screen;
 * MarkShown works the other way, from screen to tab.
 */
#include "AppScripts/HUD_Bottom.h"

#include "AppScripts/PanelManager.h"
#include "Engine/UI/Button.h"

namespace AppScripts {

void HUD_Bottom::Start() {
    for (auto& tab : BAPs) {
        BtnAndPanel* bap = tab.Get();
        if (!bap) continue;
        auto* button = bap->GetComponent<Engine::UI::Button>();
        if (!button) continue;
        Engine::Ref<HUD_Bottom> self(this);
        Engine::Ref<BtnAndPanel> target(bap);
        button->onClick.AddListener([self, target] {
            if (self && target) self->SelectBtn(target.Get());
        });
    }
}

void HUD_Bottom::SelectBtn(BtnAndPanel* bap) {
    // Restyle comes first because it returns false for null, which keeps `bap` from being
    // dereferenced.
    if (!Restyle(bap) || !bap->Targetpanel) return;
    Engine::Object* screen = bap->Targetpanel->GetObject();
    if (screen && !screen->ActiveInHierarchy()) PanelManager::Show(bap->Targetpanel.Get());
}

void HUD_Bottom::MarkShown(const Panel* shown) {
    if (!shown) return;
    for (auto& ref : BAPs) {
        // Stops at the first match, so two tabs with one screen never light up together.
        if (ref && ref->Targetpanel.Get() == shown) {
            Restyle(ref.Get());
            return;
        }
    }
}

bool HUD_Bottom::Restyle(const BtnAndPanel* selected) {
    using Engine::UI::Color;
    bool found = false;
    // Runs through to the end even after a match, because the remaining tabs must lose their
    // highlight.
    for (auto& ref : BAPs) {
        BtnAndPanel* tab = ref.Get();
        if (!tab) continue;
        const bool on = tab == selected;
        found = found || on;
        if (tab->OffImg) tab->OffImg->color = on ? Color::Clear() : Color::White();
        if (tab->OnImg && tab->OnImg->GetObject()) tab->OnImg->GetObject()->SetActive(on);
        if (tab->Label) tab->Label->color = on ? SelectedColor : Color::White();
    }
    return found;
}

}  // namespace AppScripts
