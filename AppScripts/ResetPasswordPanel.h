#pragma once
// The password-reset screen: has the platform send a reset mail to the given address, then goes
// back to the sign-in screen. Its controls sit under "Canvas/ResetPasswordPanel/". The reset button
// is not interactable while its request runs.
#include <string>

#include "AppScripts/Panel.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class ResetPasswordPanel : public Engine::ComponentOf<ResetPasswordPanel, Panel> {
public:
    static constexpr const char* kPath = "Canvas/ResetPasswordPanel/";
    static constexpr const char* kSentText = "ResetPasswordEmail has been sent.";

    Engine::Ref<Engine::UI::InputField> EmailInput;
    Engine::Ref<Engine::UI::Label> EmailPlaceholder;
    Engine::Ref<Engine::UI::Label> CallbackMsg;
    // Set by the host scene; also receives the success line.
    Engine::Ref<Engine::UI::Label> Text_HomeCallBack;
    Engine::Ref<Engine::UI::Button> Button_ResetPassword;
    std::string sendResetPasswordSuccessMsg;

    static ResetPasswordPanel* Singleton();

    void Start() override;
    void Init();
    void SendResetPassword();
    Engine::Task<void> SendResetPasswordAsync();

private:
    void SetBusy(bool busy);
    bool inited_ = false;
    bool busy_ = false;
};

}  // namespace AppScripts
