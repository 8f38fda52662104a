#include "AppScripts/Panel.h"

#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"

namespace AppScripts {

void Panel::Show() {
    if (auto* o = GetObject()) o->SetActive(true);
}

void Panel::Hide() {
    if (auto* o = GetObject()) o->SetActive(false);
}

bool Panel::OnEscape() {
    Engine::Object* back = GetObject() ? GetObject()->FindChild("Button_Back") : nullptr;
    auto* button = back && back->ActiveInHierarchy() ? back->GetComponent<Engine::UI::Button>() : nullptr;
    if (!button) return false;
    button->Press();
    return true;
}

bool Panel::Escape(const std::vector<Engine::Ref<Panel>>& panels) {
    for (const auto& panel : panels)
        if (panel && panel->GetObject() && panel->GetObject()->ActiveInHierarchy()) return panel->OnEscape();
    return false;
}

std::string Panel::Name() const { return GetObject() ? GetObject()->Name() : std::string(); }

}  // namespace AppScripts
