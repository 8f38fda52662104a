#pragma once
// The sign-up screen: creates an account with a country chosen from the content network's country
// list (loaded when the screen starts), sets the account's country and goes back to the sign-in
// screen. Its controls sit under "Canvas/SignUpPanel/". The password is never logged. A retyped
// password that differs is refused before any request; the sign-up button is not interactable
// while its requests run.
#include <string>
#include <vector>

#include "AppScripts/CountryData.h"
#include "AppScripts/Panel.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class SignUpPanel : public Engine::ComponentOf<SignUpPanel, Panel> {
public:
    static constexpr const char* kPath = "Canvas/SignUpPanel/";
    static constexpr const char* kMismatchText = "The two passwords do not match.";

    Engine::Ref<Engine::UI::InputField> usernameInput;
    Engine::Ref<Engine::UI::InputField> passwordInput;
    Engine::Ref<Engine::UI::InputField> retypePasswordInput;
    Engine::Ref<Engine::UI::Label> usernamePlaceholder;
    Engine::Ref<Engine::UI::Label> passwordPlaceholder;
    Engine::Ref<Engine::UI::Label> retypePasswordPlaceholder;
    std::string signupSuccessMsg;
    Engine::Ref<Engine::UI::Label> errorMsg;
    Engine::Ref<Engine::UI::Dropdown> CountryDropDown;
    std::vector<CountryData> CountryDatas;

    static SignUpPanel* Singleton();

    void Start() override;
    void Init();
    Engine::Task<void> GetCountryList();
    void Validate(const std::string& username, const std::string& password);
    // The code of the last country whose native name is exactly `targetCountry`; "" when none.
    std::string GetAlpha2Code(const std::string& targetCountry) const;
    void SignUp();
    Engine::Task<void> SignUpAsync();

private:
    void SetBusy(bool busy);
    Engine::Ref<Engine::UI::Button> signUpButton_;
    bool inited_ = false;
    bool busy_ = false;
};

}  // namespace AppScripts
