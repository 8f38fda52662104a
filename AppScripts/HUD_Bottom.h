#pragma once
// The bottom tab bar. When it starts, the button on each tab's object is wired to SelectBtn with
// that tab. The tab at index 2 leads to the cart. The screen manager calls MarkShown on every
// screen change, so the bar shows the tab of the screen that is shown from the first frame on.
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
    // Styles the first tab that leads to the screen as selected; no tab leads there: unchanged.
    void MarkShown(const Panel* shown);

private:
    // Styles the given tab as selected and the others not; false when it is not one of BAPs.
    bool Restyle(const BtnAndPanel* selected);
};

}  // namespace AppScripts
