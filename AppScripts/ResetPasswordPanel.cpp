/*
 * Checks the typed address, asks for the reset mail and either reports a failure in CallbackMsg or
 * moves on to the sign-in screen. Singleton and Start both lead to Init, which binds the controls
 * once and links the button to SendResetPassword. That method starts the coroutine unless busy_
 * says a request is still waiting. Local checks and failed requests throw a text that is looked up
 * as a language entry, while a reply with a nonzero code shows its own message as it came.
 */
#include "AppScripts/ResetPasswordPanel.h"

#include <stdexcept>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/SceneControls.h"
#include "Render/Models/Db/Db.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {
Engine::Ref<ResetPasswordPanel> singleton;
}

ResetPasswordPanel* ResetPasswordPanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<ResetPasswordPanel>(true);
        if (singleton) singleton->Init();
    }
    return singleton.Get();
}

void ResetPasswordPanel::Start() { Init(); }

void ResetPasswordPanel::Init() {
    // A second run would add a second click listener.
    if (inited_) return;
    inited_ = true;
    singleton = this;
    using namespace Engine::UI;
    const std::string p = kPath;
    EmailInput = SceneControls::Bind<InputField>(*this, p + "InputField_EMail");
    EmailPlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_EMail/Placeholder");
    Button_ResetPassword = SceneControls::Bind<Button>(*this, p + "InputField_EMail/Button_ResetPassword");
    CallbackMsg = SceneControls::Bind<Label>(*this, p + "Text_CallbackInfo");
    if (Button_ResetPassword) {
        Engine::Ref<ResetPasswordPanel> self(this);
        Button_ResetPassword->onClick.AddListener([self] {
            if (self) self->SendResetPassword();
        });
    }
    if (CallbackMsg) CallbackMsg->text.clear();
}

void ResetPasswordPanel::SendResetPassword() {
    if (!busy_) SendResetPasswordAsync().Detach();
}

void ResetPasswordPanel::SetBusy(bool busy) {
    // busy_ is what turns a second call away; the button state alone would not stop a direct call
    // of SendResetPassword.
    busy_ = busy;
    if (Button_ResetPassword) Button_ResetPassword->interactable = !busy;
}

Engine::Task<void> ResetPasswordPanel::SendResetPasswordAsync() {
    Engine::Ref<ResetPasswordPanel> self(this);
    const std::string lang = Render::Db::GetLanguage().value_or("");
    if (CallbackMsg) CallbackMsg->text.clear();
    std::string email;
    if (EmailInput) email = EmailInput->Text();
    std::string failure;
    try {
        if (email.empty()) throw std::invalid_argument("errMsg/usernameRequired");
        if (!CommonUtilities::IsValidEmail(email)) throw std::invalid_argument("errMsg/usernameInvalid");
        // Set after the checks, so a rejected address leaves the button usable.
        SetBusy(true);
        const Engine::Json reply = co_await MobileRequest::FirebaseSendPasswordResetEmail(email, lang);
        if (!self) co_return;
        SetBusy(false);
        if (Render::JSON::IntGet(reply, "code") != 0) {
            const auto message = Render::JSON::Get(reply, "errors.0.message");
            std::string text;
            if (message) text = Render::JSON::ToText(*message);
            if (CallbackMsg) CallbackMsg->text = text;
        } else {
            if (CallbackMsg) CallbackMsg->text = kSentText;
            if (Text_HomeCallBack) Text_HomeCallBack->text = kSentText;
            PanelManager* manager = PanelManager::Singleton();
            if (manager) manager->ShowPanel(manager->LoginPanel.Get());
        }
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // An exception from the request skips the test above, so the screen may be gone here too.
    if (!self) co_return;
    self->SetBusy(false);
    // A nonzero reply code leaves failure empty, which keeps the message already shown.
    if (failure.empty() || !self->CallbackMsg) co_return;
    if (failure == "EMAIL_NOT_FOUND") failure = "errMsg/emailNotExist";
    self->CallbackMsg->text = CommonUtilities::GetLangConfigValue(failure);
}

}  // namespace AppScripts
