#include "Render/View/Popup/PopupSigninSignup.h"

#include <exception>
#include <stdexcept>

#include "Engine/Core/Utf8.h"
#include "Engine/IO/Credentials.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Render/Apis/Request.h"
#include "Render/App/App.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

Engine::Ref<PopupSigninSignup> PopupSigninSignup::_singleton;

namespace {

// A control under the popup's object ("Popup/PopupSigninSignup/" + name), shown or hidden.
template <class T>
Engine::Ref<T> Control(Engine::Object* popup, const std::string& name) {
    Engine::Object* o = popup ? popup->FindChild(name) : nullptr;
    return Engine::Ref<T>(o ? o->GetComponent<T>() : nullptr);
}

void SetLabel(const Engine::Ref<Engine::UI::Label>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

std::string TextOf(const Engine::Ref<Engine::UI::InputField>& field) {
    auto* f = field.Get();
    return f ? f->Text() : std::string();
}

}  // namespace

PopupSigninSignup* PopupSigninSignup::Singleton() {
    if (auto* popup = _singleton.Get()) return popup;
    auto* found = Engine::Object::FindObjectOfType<PopupSigninSignup>();
    if (!found) return nullptr;
    _singleton = found;
    found->Init();
    return found;
}

bool PopupSigninSignup::IsShown() {
    auto* popup = Singleton();
    return popup && popup->isActive;
}

void PopupSigninSignup::Init() {
    if (initialised_) return;
    initialised_ = true;
    using namespace Engine::UI;
    Engine::Object* self = GetObject();
    title = Control<Label>(self, "Title");
    usernameInput = Control<InputField>(self, "Username");
    usernamePlaceholder = Control<Label>(self, "Username/Placeholder");
    passwordInput = Control<InputField>(self, "Password");
    passwordPlaceholder = Control<Label>(self, "Password/Placeholder");
    signinButton = Control<Button>(self, "SignInButton");
    signinButtonText = Control<Label>(self, "SignInButton/Text");
    signupButton = Control<Button>(self, "SignUpButton");
    signupButtonText = Control<Label>(self, "SignUpButton/Text");
    closeButton = Control<Button>(self, "CloseButton");
    errorMsg = Control<Label>(self, "ErrorMsg");
    tip = Control<Label>(self, "Tip");
    sendResetPasswod = self ? self->FindChild("ResetPassword") : nullptr;
    sendResetPasswodText = Control<Label>(self, "ResetPassword");
    sendResetPasswodButton = Control<Button>(self, "ResetPassword");

    const auto bind = [this](const Engine::Ref<Button>& button, Engine::Task<void> (PopupSigninSignup::*action)()) {
        if (auto* b = button.Get()) {
            b->interactable = true;
            b->onClick.AddListener([this, action] { StartAction(action); });
        }
    };
    bind(signinButton, &PopupSigninSignup::SignIn);
    bind(signupButton, &PopupSigninSignup::SignUp);
    bind(sendResetPasswodButton, &PopupSigninSignup::SendResetPassword);
    if (auto* b = closeButton.Get()) {
        b->interactable = true;
        b->onClick.AddListener([this] { Close(); });
    }
    SetLabel(errorMsg, "");
    SetLabel(tip, "");
}

// Not a routine of the popup: closing or hiding it must not end a request the server may accept.
void PopupSigninSignup::StartAction(Engine::Task<void> (PopupSigninSignup::*action)()) { (this->*action)().Detach(); }

PopupSigninSignup* PopupSigninSignup::Shown(const Engine::Ref<PopupSigninSignup>& self) {
    PopupSigninSignup* popup = self.Get();
    return popup && popup->isActive ? popup : nullptr;
}

void PopupSigninSignup::SetLang(const std::optional<std::string>& lang) {
    _lang = LoginTexts::LangKey(lang.value_or("default"));
    SetLabel(title, GetLangConfigValue("title"));
    SetLabel(usernamePlaceholder, GetLangConfigValue("usernamePlaceholder"));
    SetLabel(passwordPlaceholder, GetLangConfigValue("passwordPlaceholder"));
    SetLabel(signinButtonText, GetLangConfigValue("signinButtonText"));
    SetLabel(signupButtonText, GetLangConfigValue("signupButtonText"));
    SetLabel(sendResetPasswodText, GetLangConfigValue("sendResetPasswodText"));
    SetLabel(tip, GetLangConfigValue("tipText"));
    signupSuccessMsg = GetLangConfigValue("signupSuccessMsg");
    sendResetPasswordSuccessMsg = GetLangConfigValue("sendResetPasswordSuccessMsg");
}

std::string PopupSigninSignup::GetLangConfigValue(const std::string& key) const {
    return LoginTexts::Get(LoginTexts::LocaleOf(_lang), key);
}

void PopupSigninSignup::Display(bool display, const std::optional<std::string>& lang) {
    SetLang(lang);
    if (auto* canvas = GetComponent<Engine::UI::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->SetSortingOrder(kSortingOrder);
    }
    if (auto* o = GetObject()) o->SetActive(display);
    isActive = display;
}

void PopupSigninSignup::Close() { Display(false, "default"); }

void PopupSigninSignup::SetError(const std::string& text) { SetLabel(errorMsg, text); }

std::string PopupSigninSignup::ErrorText() const {
    auto* l = errorMsg.Get();
    return l ? l->text : std::string();
}

void PopupSigninSignup::Validate(const std::string& username, const std::string& password) {
    SetError("");
    if (username.empty()) throw std::invalid_argument("errMsg/usernameRequired");
    if (password.empty()) throw std::invalid_argument("errMsg/passwordRequired");
    if (!IsValidEmail(username)) throw std::invalid_argument("errMsg/usernameInvalid");
    if (Engine::Utf8::Length(password) <= 5) throw std::invalid_argument("errMsg/passwordInvalid");
}

void PopupSigninSignup::ShowFailure(const std::string& message, bool signIn) {
    if (!signIn) {
        SetError(GetLangConfigValue(message == "EMAIL_NOT_FOUND" ? "errMsg/emailNotExist" : message));
        return;
    }
    SetError(GetLangConfigValue(message));
    if (message.find("INVALID_PASSWORD") != std::string::npos || message.find("EMAIL_NOT_FOUND") != std::string::npos)
        if (auto* link = sendResetPasswod.Get()) link->SetActive(true);
}

void PopupSigninSignup::OpenMessage(const std::string& text, int sortOrder) {
    auto scene = currentZoScene.lock();
    if (!scene || !scene->model || !scene->model->RunPluginJob) return;
    Job job;
    job.action = "open";
    job._sortOrder = sortOrder;
    scene->model->RunPluginJob("message", job, MakeJsonMap({{"message", text}}));
}

Engine::Task<void> PopupSigninSignup::SignIn() { return Account(Engine::Ref<PopupSigninSignup>(this), false); }

Engine::Task<void> PopupSigninSignup::SignUp() { return Account(Engine::Ref<PopupSigninSignup>(this), true); }

Engine::Task<void> PopupSigninSignup::Account(Engine::Ref<PopupSigninSignup> self, bool signUp) {
    const std::string lang = Db::GetLanguage().value_or("");
    const std::string email = TextOf(self.Get()->usernameInput);
    const std::string password = TextOf(self.Get()->passwordInput);
    try {
        self.Get()->Validate(email, password);
        Engine::Task<Engine::Json> request = signUp ? Apis::Request::FirebaseSignin(email, password, lang, App::storeId)
                                                    : Apis::Request::FirebaseLogin(email, password, lang);
        Engine::Json user = co_await request;
        Apis::Request::Forget(Apis::Request::AddStorePlayTime(App::storeId, App::storeGamePackType));
        Engine::Credentials::Set("user", user.dump());
        if (PopupSigninSignup* popup = Shown(self)) {
            if (signUp) popup->OpenMessage(popup->signupSuccessMsg, 0);
            popup->Close();
        }
    } catch (const std::exception& e) {
        if (PopupSigninSignup* popup = Shown(self)) popup->ShowFailure(e.what(), true);
    }
}

Engine::Task<void> PopupSigninSignup::SendResetPassword() {
    Engine::Ref<PopupSigninSignup> self(this);
    const std::string lang = Db::GetLanguage().value_or("");
    SetError("");
    const std::string email = TextOf(usernameInput);
    try {
        if (email.empty()) throw std::invalid_argument("errMsg/usernameRequired");
        if (!IsValidEmail(email)) throw std::invalid_argument("errMsg/usernameInvalid");
        co_await Apis::Request::FirebaseSendPasswordResetEmail(email, lang);
        if (PopupSigninSignup* popup = Shown(self)) popup->OpenMessage(popup->sendResetPasswordSuccessMsg, 32767);
    } catch (const std::exception& e) {
        if (PopupSigninSignup* popup = Shown(self)) popup->ShowFailure(e.what(), false);
    }
}

}  // namespace Render
