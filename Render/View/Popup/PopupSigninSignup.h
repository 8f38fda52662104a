#pragma once
// The player's sign-in overlay (object "Popup/PopupSigninSignup" of the host scene): an e-mail
// field, a masked password field, sign-in, sign-up and close buttons and a password-reset link,
// with texts in sixteen locales. App's sign-in check shows or hides it; while it is shown the
// player's key clicks and long press are blocked.
//
// Lifetime: an action's request and what it stores (the platform call, "token", "user", the play-time
// record) belong to no view and finish when the popup is closed, hidden or destroyed meanwhile; only
// the popup's own steps (error line, reset link, message plugin, close) are skipped then.
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Task.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Render/View/Popup/LoginTexts.h"

namespace Engine {
class Object;
namespace UI {
class Button;
class InputField;
class Label;
}  // namespace UI
}  // namespace Engine

namespace Render {

class ZoScene;

class PopupSigninSignup : public Engine::ComponentOf<PopupSigninSignup> {
public:
    // Where the controls are: children of the popup's object, which the host scene places here.
    static constexpr const char* kPath = "Popup/PopupSigninSignup/";
    static constexpr int kSortingOrder = 9999;

    Engine::Ref<Engine::UI::Label> title;
    Engine::Ref<Engine::UI::InputField> usernameInput;
    Engine::Ref<Engine::UI::Label> usernamePlaceholder;
    Engine::Ref<Engine::UI::InputField> passwordInput;
    Engine::Ref<Engine::UI::Label> passwordPlaceholder;
    Engine::Ref<Engine::UI::Button> signinButton;
    Engine::Ref<Engine::UI::Label> signinButtonText;
    Engine::Ref<Engine::UI::Button> signupButton;
    Engine::Ref<Engine::UI::Label> signupButtonText;
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Label> errorMsg;
    Engine::Ref<Engine::UI::Label> tip;
    Engine::Ref<Engine::Object> sendResetPasswod;
    Engine::Ref<Engine::UI::Label> sendResetPasswodText;
    Engine::Ref<Engine::UI::Button> sendResetPasswodButton;
    std::string _lang = "default";
    bool isActive = false;
    std::weak_ptr<ZoScene> currentZoScene;  // its model opens the "message" plugin
    std::string signupSuccessMsg;
    std::string sendResetPasswordSuccessMsg;

    static const LoginTexts::Table& LangConfig() { return LoginTexts::LangConfig(); }

    // A live popup of the loaded scenes (found among active objects, then kept), initialised once;
    // none when there is none.
    static PopupSigninSignup* Singleton();
    // Whether the popup is shown (false without a popup).
    static bool IsShown();

    void Display(bool display, const std::optional<std::string>& lang);
    void Close();
    Engine::Task<void> SignIn();
    Engine::Task<void> SignUp();
    Engine::Task<void> SendResetPassword();
    // Clears the error line; throws std::invalid_argument whose message is the text key.
    void Validate(const std::string& username, const std::string& password);
    static bool IsValidEmail(const std::string& email) { return LoginTexts::IsValidEmail(email); }
    void SetLang(const std::optional<std::string>& lang);
    std::string GetLangConfigValue(const std::string& key) const;
    void SetZoScene(const std::shared_ptr<ZoScene>& scene) { currentZoScene = scene; }
    void Init();

    // The error line's text ("" without one).
    std::string ErrorText() const;

private:
    // Shows the failure's message on the error line, localized; the reset link for an unknown
    // account or a wrong password.
    void ShowFailure(const std::string& message, bool signIn);
    void SetError(const std::string& text);
    // Opens the story's "message" plugin with a text.
    void OpenMessage(const std::string& text, int sortOrder);
    void StartAction(Engine::Task<void> (PopupSigninSignup::*action)());
    // Sign-in or sign-up; its steps after the request reach the popup only through `self`.
    static Engine::Task<void> Account(Engine::Ref<PopupSigninSignup> self, bool signUp);
    // The popup while it lives and is shown, else none.
    static PopupSigninSignup* Shown(const Engine::Ref<PopupSigninSignup>& self);

    static Engine::Ref<PopupSigninSignup> _singleton;
    bool initialised_ = false;
};

}  // namespace Render
