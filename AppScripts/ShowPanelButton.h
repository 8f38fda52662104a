#pragma once
// Host-scene wiring: the button on this object shows the target screen through the screen manager.
#include "AppScripts/Panel.h"
#include "Engine/Scene/Ref.h"

namespace AppScripts {

class ShowPanelButton : public Engine::ComponentOf<ShowPanelButton> {
public:
    Engine::Ref<Panel> target;
    void Start() override;
};

}  // namespace AppScripts
