#pragma once
// The profile screen. The sign-in fills its uuid, balance, nickname and avatar address; the avatar
// is fetched each time the screen is shown (http and https addresses only). It saves a changed
// nickname and opens the account site's password recovery page and the payment site's deposit
// history in the external browser. The deposit-history address carries the access token: it is
// never logged, goes only to an https payment site (loopback http in tests) and reaches the
// browser through a one-time loopback redirect. Without a signed-in user the save and the two links do nothing but say so.
#include <string>

#include "AppScripts/Panel.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Engine/UI/Toggle.h"

namespace AppScripts {

class ProfilePanel : public Engine::ComponentOf<ProfilePanel, Panel> {
public:
    static constexpr const char* kPath = "Canvas/ProfilePanel/";
    static constexpr const char* kSavedText = "修改成功";
    static constexpr const char* kDepositHistoryRefusedText = "The deposit history cannot be opened: the payment site is not a secure one.";
    static constexpr const char* kSessionNotKeptText =
        "Signed in, but this device could not store the session: you will have to sign in again next time.";

    // After a sign-in whose credentials could not be stored: the profile screen tells the user
    // that the session will not be kept.
    static void ShowSessionNotKept();

    static bool Inited;

    Engine::Ref<Engine::UI::Image> Profile_AvatarImg;
    Engine::Ref<Engine::UI::Label> Text_UUID;
    Engine::Ref<Engine::UI::InputField> Input_Nickname;
    Engine::Ref<Engine::UI::InputField> Input_Description;
    Engine::Ref<Engine::UI::Label> Text_Wallet;
    Engine::Ref<Engine::UI::Toggle> Toggle_ShowMoto;
    Engine::Ref<Engine::UI::InputField> InputField_Moto;
    std::string ProfileAvatarUrl;
    Engine::Ref<Engine::UI::Image> BlockBase;
    Engine::Ref<Engine::UI::Image> InfoPopup;
    Engine::Ref<Engine::UI::Label> Text_InfoPopUp;

    // The screen of the loaded scene, initialised on first use; null when absent.
    static ProfilePanel* Singleton();

    void Init();
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    Engine::Task<void> LoadSpriteFromRemote();
    Engine::Task<void> SetUser();
    void OpenResetPassword();
    void OpenDepositHistory();
    void HideBlockBase();
    bool OnEscape() override;
    void ShowInfoPopUp(const std::string& Msg);

    // The payment site's deposit history for the signed-in user; the page data percent-encoded.
    static std::string DepositHistoryUrl();
};

}  // namespace AppScripts
