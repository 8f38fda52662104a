#pragma once
// The bottom tab bar. When it starts, the button on each tab's object is wired to SelectBtn with
// that tab. The tab at index 2 leads to the cart.
#include <vector>

#include "AppScripts/BtnAndPanel.h"
#include "Engine/UI/Color.h"

namespace AppScripts {

class HUD_Bottom : public Engine::ComponentOf<HUD_Bottom> {
public:
    static constexpr std::size_t kCartTab = 2;

    std::vector<Engine::Ref<BtnAndPanel>> BAPs;
    Engine::UI::Color SelectedColor = Engine::UI::Color::White();

    void Start() override;
    // Restyles every tab and shows the given tab's screen unless it is already active.
    void SelectBtn(BtnAndPanel* bap);
};

}  // namespace AppScripts
