#include "AppScripts/PanelManager.h"

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/CartPanel.h"
#include "AppScripts/HUD_Bottom.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/NewsPanel.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/ResetPasswordPanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/SignUpPanel.h"
#include "AppScripts/StorePanel.h"
#include "Engine/Core/Ascii.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Scene/SceneManager.h"

namespace AppScripts {

std::shared_ptr<Engine::AsyncOperation> PanelManager::renderAsyncOp;

namespace {
Engine::Ref<PanelManager> singleton;
const Engine::ResetEntry kReset{"PanelManager", Engine::ResetRank::kProgram, [] { PanelManager::renderAsyncOp.reset(); }};
}  // namespace

PanelManager* PanelManager::Singleton() {
    if (!singleton) singleton = Engine::Object::FindObjectOfType<PanelManager>(true);
    return singleton.Get();
}

bool PanelManager::Show(Panel* targetPanel) {
    PanelManager* manager = Singleton();
    if (!manager) return false;
    manager->ShowPanel(targetPanel);
    return true;
}

void PanelManager::RegisterPanels() {
    Panels = {LoginPanel,  ResetPasswordPanel, SignUpPanel, HomePanel,    StorePanel,
              SearchPanel, NewsPanel,          CartPanel,   ProfilePanel, AddCreditPanel};
}

void PanelManager::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    if (CommonUtilities::WebviewObj && CommonUtilities::WebviewObj->IsShowing()) return;
    Panel::Escape(Panels);
}

void PanelManager::Start() {
    singleton = this;
    RegisterPanels();
    renderAsyncOp = Engine::SceneManager::LoadSceneAsync("Render", Engine::LoadSceneMode::Single);
    if (renderAsyncOp) renderAsyncOp->SetAllowSceneActivation(false);
    ShowFirstPanel();
}

// The sign-in screen while nobody is signed in on this device; else the home page, with the
// stored session taken up again by the sign-in screen.
void PanelManager::ShowFirstPanel() {
    const bool signedIn = !Engine::Credentials::Get("token").empty() && !Engine::Credentials::Get("user").empty();
    if (!signedIn || !LoginPanel) {
        ShowPanel(LoginPanel.Get());
        return;
    }
    ShowPanel(HomePanel.Get());
    LoginPanel->ResumeSession();
}

void PanelManager::ShowPanel(Panel* targetPanel) {
    if (targetPanel) Engine::Preferences::SetString(kLastPanelKey, targetPanel->Name());
    ShowOnly(targetPanel);
}

bool PanelManager::BackToLastPanel() {
    const std::string name = Engine::Preferences::GetString(kLastPanelKey);
    if (Engine::Ascii::IsBlank(name, " \t\r\n")) return false;
    Panel* match = nullptr;
    for (auto& ref : Panels) {
        if (!ref || ref->Name() != name) continue;
        match = ref.Get();
        break;
    }
    ShowOnly(match);
    return true;
}

void PanelManager::ShowOnly(Panel* target) {
    bool registered = false;
    for (auto& ref : Panels) {
        Panel* panel = ref.Get();
        if (!panel) continue;
        if (panel == target) {
            registered = true;
            panel->Show();
            SetBottomBarVisible(panel->ShowBotHUD);
        } else {
            panel->Hide();
        }
    }
    if (registered && BotHUD) BotHUD->MarkShown(target);
}

void PanelManager::SetBottomBarVisible(bool visible) {
    if (BotHUD && BotHUD->GetObject()) BotHUD->GetObject()->SetActive(visible);
}

}  // namespace AppScripts
