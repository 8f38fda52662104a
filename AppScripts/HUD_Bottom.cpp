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
    using Engine::UI::Color;
    for (auto& ref : BAPs) {
        BtnAndPanel* tab = ref.Get();
        if (!tab) continue;
        const bool selected = tab == bap;
        if (tab->OffImg) tab->OffImg->color = selected ? Color::Clear() : Color::White();
        if (tab->OnImg && tab->OnImg->GetObject()) tab->OnImg->GetObject()->SetActive(selected);
        if (tab->Label) tab->Label->color = selected ? SelectedColor : Color::White();
        if (selected && tab->Targetpanel && tab->Targetpanel->GetObject() &&
            !tab->Targetpanel->GetObject()->ActiveInHierarchy())
            PanelManager::Show(tab->Targetpanel.Get());
    }
}

}  // namespace AppScripts
