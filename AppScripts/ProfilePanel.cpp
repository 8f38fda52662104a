#include "AppScripts/ProfilePanel.h"

#include <functional>

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/SceneControls.h"
#include "Engine/Core/Console.h"
#include "Engine/Graphics/Sprite.h"
#include "Engine/UI/Browser.h"
#include "Engine/UI/Button.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/UrlEncode.h"

namespace AppScripts {

bool ProfilePanel::Inited = false;

namespace {

Engine::Ref<ProfilePanel> singleton;

void SetShown(const Engine::Ref<Engine::UI::Image>& image, bool shown) {
    if (image && image->GetObject()) image->GetObject()->SetActive(shown);
}

bool SignedIn(const char* action) {
    if (CommonUtilities::korvantaUser) return true;
    Engine::Console::Error(std::string(action) + ": nobody is signed in");
    return false;
}

}  // namespace

ProfilePanel* ProfilePanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<ProfilePanel>(true);
        if (singleton && !Inited) singleton->Init();
    }
    return singleton.Get();
}

void ProfilePanel::Init() {
    Inited = true;
    LoadSpriteFromRemote().Detach();
}

void ProfilePanel::Start() {
    Engine::Ref<ProfilePanel> self(this);
    auto bind = [&](const char* name, std::function<void(ProfilePanel&)> action) {
        if (auto button = SceneControls::Bind<Engine::UI::Button>(*this, std::string(kPath) + name))
            button->onClick.AddListener([self, action] {
                if (self) action(*self);
            });
    };
    bind("Button_Save", [](ProfilePanel& p) { p.SetUser().Detach(); });
    bind("Button_ResetPassword", [](ProfilePanel& p) { p.OpenResetPassword(); });
    bind("Button_DepositHistory", [](ProfilePanel& p) { p.OpenDepositHistory(); });
    bind("BlockBase/InfoPopup/Button_Close", [](ProfilePanel& p) { p.HideBlockBase(); });
    bind("Button_AddCredit", [](ProfilePanel&) {
        PanelManager* manager = PanelManager::Singleton();
        if (manager && manager->AddCreditPanel) manager->AddCreditPanel->OpenPanel().Detach();
    });
}

void ProfilePanel::OnEnable() { LoadSpriteFromRemote().Detach(); }

void ProfilePanel::OnDestroy() {
    if (singleton.Get() == this) singleton.Reset();
}

Engine::Task<void> ProfilePanel::LoadSpriteFromRemote() {
    Engine::Ref<ProfilePanel> self(this);
    const std::string url = ProfileAvatarUrl;
    Engine::Console::Log(url + " 取大頭");
    if (url.empty()) co_return;
    // Only web addresses: the picture fetch also reads file and other schemes.
    if (!Engine::UI::Browser::IsOpenable(url)) {
        Engine::Console::Error("Avatar address is not http or https: " + url);
        co_return;
    }
    auto sprite = co_await CommonUtilities::LoadSpriteFromRemoteAsync(url);
    if (self && sprite && self->Profile_AvatarImg) self->Profile_AvatarImg->sprite = sprite;
}

Engine::Task<void> ProfilePanel::SetUser() {
    if (!SignedIn("SetUser")) co_return;
    Engine::Ref<ProfilePanel> self(this);
    const std::string uuid = CommonUtilities::korvantaUser->UUID;
    const std::string nickname = Input_Nickname ? Input_Nickname->Text() : std::string();
    const std::string avatar = ProfileAvatarUrl;
    std::string failure;
    try {
        const Engine::Json reply = co_await MobileRequest::SetUser(uuid, nickname, avatar);
        const auto code = Render::JSON::Get(reply, "code");
        if (!code || Render::JSON::ToText(*code) != "0") failure = "refused";
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        Engine::Console::Error("SetUser failed: " + failure);
        co_return;
    }
    Engine::Console::Log("SetUser Success");
    if (self) self->ShowInfoPopUp(kSavedText);
}

void ProfilePanel::OpenResetPassword() {
    if (!SignedIn("OpenResetPassword")) return;
    const std::string url =
        CommonUtilities::ENV.Account.baseUrl + "/" + CommonUtilities::korvantaUser->Language + "/recover";
    Engine::Console::Log(url);
    if (!Engine::UI::Browser::OpenURL(url)) Engine::Console::Error("Not an http or https page: " + url);
}

std::string ProfilePanel::DepositHistoryUrl() {
    const std::string data = AddCreditPanel::PaymentPageData("payment", Engine::Json::object());
    return CommonUtilities::ENV.Pay.baseUrl + "/" + CommonUtilities::korvantaUser->Language +
           "/payment?data=" + Render::UrlEncode(data);
}

void ProfilePanel::OpenDepositHistory() {
    if (!SignedIn("OpenDepositHistory")) return;
    // The address carries the token: only to a secure payment site, and through a private hand-over.
    if (!AddCreditPanel::PayHostAllowed()) return ShowInfoPopUp(kDepositHistoryRefusedText);
    if (!Engine::UI::Browser::OpenPrivateURL(DepositHistoryUrl()))
        Engine::Console::Error("The deposit history could not be opened (not an http or https page)");
}

void ProfilePanel::ShowSessionNotKept() {
    PanelManager* manager = PanelManager::Singleton();
    ProfilePanel* profile = manager ? manager->ProfilePanel.Get() : nullptr;
    if (!profile) return;
    manager->ShowPanel(profile);
    profile->ShowInfoPopUp(kSessionNotKeptText);
}

void ProfilePanel::HideBlockBase() { SetShown(BlockBase, false); }

bool ProfilePanel::OnEscape() {
    if (!BlockBase || !BlockBase->GetObject()->ActiveSelf()) return false;
    HideBlockBase();
    return true;
}

void ProfilePanel::ShowInfoPopUp(const std::string& Msg) {
    SetShown(BlockBase, true);
    SetShown(InfoPopup, true);
    if (Text_InfoPopUp) Text_InfoPopUp->text = Msg;
}

}  // namespace AppScripts
