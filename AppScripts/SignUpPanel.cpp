/*
 * Registers an account from the typed address and password, sets its country and then shows the
 * sign-in screen. Init binds the controls once and starts loading the country list in the
 * background, which fills CountryDatas and the dropdown together. SignUpAsync later turns the
 * selected option back into a country code through the same list. Failed checks and requests
 * arrive as exceptions and end as one text in errorMsg, with busy_ keeping a second sign-up from
 * starting during the requests.
 */
#include "AppScripts/SignUpPanel.h"

#include <stdexcept>

#include "AppScripts/AccountValidation.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/SceneControls.h"
#include "Engine/Core/Console.h"
#include "Render/Models/Db/Db.h"
#include "Render/Utils/JSON.h"

namespace AppScripts {

namespace {

Engine::Ref<SignUpPanel> singleton;

// A non-object entry, a missing key and a null all read as empty, so one incomplete record does
// not stop the country list.
std::string TextOf(const Engine::Json& entry, const char* key) {
    auto it = entry.is_object() ? entry.find(key) : entry.end();
    return entry.is_object() && it != entry.end() && !it->is_null() ? Render::JSON::ToText(*it) : std::string();
}

}  // namespace

SignUpPanel* SignUpPanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<SignUpPanel>(true);
        if (singleton) singleton->Init();
    }
    return singleton.Get();
}

void SignUpPanel::Start() { Init(); }

void SignUpPanel::Init() {
    // Start and Singleton can both get here; a second run would add another click listener and
    // request the list again.
    if (inited_) return;
    inited_ = true;
    singleton = this;
    using namespace Engine::UI;
    const std::string p = kPath;
    usernameInput = SceneControls::Bind<InputField>(*this, p + "InputField_Account");
    usernamePlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_Account/Placeholder");
    passwordInput = SceneControls::Bind<InputField>(*this, p + "InputField_Password");
    passwordPlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_Password/Placeholder");
    retypePasswordInput = SceneControls::Bind<InputField>(*this, p + "InputField_RetypePassword");
    retypePasswordPlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_RetypePassword/Placeholder");
    CountryDropDown = SceneControls::Bind<Dropdown>(*this, p + "Dropdown");
    errorMsg = SceneControls::Bind<Label>(*this, p + "ErrorMsg");
    Engine::Ref<SignUpPanel> self(this);
    signUpButton_ = SceneControls::Bind<Button>(*this, p + "Button_SignUp");
    if (signUpButton_)
        signUpButton_->onClick.AddListener([self] {
            if (self) self->SignUp();
        });
    if (errorMsg) errorMsg->text.clear();
    // Takes the screen as a parameter, which lives in the coroutine's frame; a capture would be
    // lost with the temporary lambda.
    [](Engine::Ref<SignUpPanel> panel) -> Engine::Task<void> {
        try {
            co_await panel->GetCountryList();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("GetCountryList failed: ") + e.what());
        }
    }(self).Detach();
}

Engine::Task<void> SignUpPanel::GetCountryList() {
    Engine::Ref<SignUpPanel> self(this);
    const Engine::Json list = co_await MobileRequest::GetCountryList();
    if (!self) co_return;
    // Cleared only once the reply is in, so a failed request leaves the earlier entries and
    // options in place.
    CountryDatas.clear();
    std::vector<std::string> options;
    for (const auto& entry : list) {
        CountryDatas.push_back({TextOf(entry, "name"), TextOf(entry, "nativeName"), TextOf(entry, "alpha2Code")});
        // The option shown is the nativeName, which is what GetAlpha2Code compares.
        options.push_back(CountryDatas.back().nativeName);
    }
    if (CountryDropDown) {
        CountryDropDown->ClearOptions();
        CountryDropDown->AddOptions(options);
    }
}

void SignUpPanel::Validate(const std::string& username, const std::string& password) {
    if (errorMsg) errorMsg->text.clear();
    ValidateAccount(username, password);
}

// The loop runs to the end, so the last of several equal names wins; an unknown name gives an
// empty code.
std::string SignUpPanel::GetAlpha2Code(const std::string& targetCountry) const {
    std::string code;
    for (const auto& country : CountryDatas)
        if (country.nativeName == targetCountry) code = country.alpha2Code;
    return code;
}

void SignUpPanel::SignUp() {
    if (!busy_) SignUpAsync().Detach();
}

void SignUpPanel::SetBusy(bool busy) {
    busy_ = busy;
    if (signUpButton_) signUpButton_->interactable = !busy;
}

Engine::Task<void> SignUpPanel::SignUpAsync() {
    Engine::Ref<SignUpPanel> self(this);
    const std::string lang = Render::Db::GetLanguage().value_or("");
    std::string email, password, retyped;
    if (usernameInput) email = usernameInput->Text();
    if (passwordInput) password = passwordInput->Text();
    if (retypePasswordInput) retyped = retypePasswordInput->Text();
    std::string failure;
    try {
        Validate(email, password);
        // Both checks come before SetBusy, so a rejected entry sends nothing and leaves the button
        // usable.
        if (retyped != password) throw std::invalid_argument(kMismatchText);
        SetBusy(true);
        co_await MobileRequest::FirebaseSignUp(email, password, lang);
        if (!self) co_return;
        // Without a chosen option there is no country to set.
        if (!CountryDropDown || CountryDropDown->options.empty()) throw std::runtime_error("No country chosen");
        // No member is used between this wait and the end of the try block, so self is next tested
        // below.
        co_await MobileRequest::SetUserCountry(GetAlpha2Code(CountryDropDown->SelectedText()));
        PanelManager* manager = PanelManager::Singleton();
        if (manager) manager->ShowPanel(manager->LoginPanel.Get());
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // Reached after success and failure alike, and the screen may have gone during either request.
    if (!self) co_return;
    self->SetBusy(false);
    if (!failure.empty() && self->errorMsg) self->errorMsg->text = CommonUtilities::GetLangConfigValue(failure);
}

}  // namespace AppScripts
