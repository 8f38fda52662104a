#include "AppScripts/Panel.h"

namespace AppScripts {

void Panel::Show() {
    if (auto* o = GetObject()) o->SetActive(true);
}

void Panel::Hide() {
    if (auto* o = GetObject()) o->SetActive(false);
}

std::string Panel::Name() const { return GetObject() ? GetObject()->Name() : std::string(); }

}  // namespace AppScripts
