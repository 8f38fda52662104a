#pragma once
// The screen manager of the "Mobile" scene: registers the ten screens when it starts, shows one at
// a time (remembering its name under "PanelManager.lastPanel") and begins loading the player's
// scene "Render" in the background, held until a launch releases it. The held load is static: it
// outlives the scene and is replaced at the next start.
#include <memory>
#include <vector>

#include "AppScripts/Panel.h"
#include "Engine/Scene/AsyncOperation.h"
#include "Engine/Scene/Ref.h"

namespace AppScripts {

class LoginPanel;
class ResetPasswordPanel;
class SignUpPanel;
class HomePanel;
class StorePanel;
class SearchPanel;
class NewsPanel;
class CartPanel;
class ProfilePanel;
class AddCreditPanel;
class HUD_Bottom;

class PanelManager : public Engine::ComponentOf<PanelManager> {
public:
    static constexpr const char* kLastPanelKey = "PanelManager.lastPanel";

    // The screens (qualified type names: each member is named after its screen's class).
    Engine::Ref<AppScripts::LoginPanel> LoginPanel;
    Engine::Ref<AppScripts::ResetPasswordPanel> ResetPasswordPanel;
    Engine::Ref<AppScripts::SignUpPanel> SignUpPanel;
    Engine::Ref<AppScripts::HomePanel> HomePanel;
    Engine::Ref<AppScripts::StorePanel> StorePanel;
    Engine::Ref<AppScripts::SearchPanel> SearchPanel;
    Engine::Ref<AppScripts::NewsPanel> NewsPanel;
    Engine::Ref<AppScripts::CartPanel> CartPanel;
    Engine::Ref<AppScripts::ProfilePanel> ProfilePanel;
    Engine::Ref<AppScripts::AddCreditPanel> AddCreditPanel;
    Engine::Ref<HUD_Bottom> BotHUD;
    std::vector<Engine::Ref<Panel>> Panels;
    std::vector<Engine::Ref<Panel>> FootSteps;
    static std::shared_ptr<Engine::AsyncOperation> renderAsyncOp;

    // The manager of the loaded scene, looked up on first use; null when the scene has none.
    static PanelManager* Singleton();
    // Shows the screen through the manager; false when there is no manager.
    static bool Show(Panel* targetPanel);

    void Start() override;
    // Escape goes to the shown screen, unless a payment page is up (it has its own cancel).
    void Update() override;
    void ShowPanel(Panel* targetPanel);
    bool BackToLastPanel();
    // Fills Panels in registration order.
    void RegisterPanels();

private:
    void ShowFirstPanel();
    // Shows the target and hides every other registered screen; a registered target also sets the
    // bar's visibility and its selected tab.
    void ShowOnly(Panel* target);
    void SetBottomBarVisible(bool visible);
};

}  // namespace AppScripts
