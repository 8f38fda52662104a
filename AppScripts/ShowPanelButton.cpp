/*
 * Links a click on this object's button to target, which must be set before Start, since the
 * listener keeps a copy.
 */
#include "AppScripts/ShowPanelButton.h"

#include "AppScripts/PanelManager.h"
#include "Engine/UI/Button.h"

namespace AppScripts {

void ShowPanelButton::Start() {
    auto* button = GetComponent<Engine::UI::Button>();
    if (!button) return;
    Engine::Ref<Panel> screen = target;
    button->onClick.AddListener([screen] {
        if (screen) PanelManager::Show(screen.Get());
    });
}

}  // namespace AppScripts
