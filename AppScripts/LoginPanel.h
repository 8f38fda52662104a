#pragma once
// The sign-in screen. When it starts (once per start of the "Mobile" scene) it binds its controls
// by path under "Canvas/LoginPanel/" and loads the server configuration into CommonUtilities::ENV.
// A sign-in validates the inputs, signs in, builds the signed-in user and shows the home page;
// failures show in the error line through the login texts. Passwords and tokens are never logged.
// The sign-in button is not interactable while its request runs. A stored session that cannot be
// taken up shows this screen with the failure in the error line; one that failed while the network
// was unreachable is tried once more when it comes back. Screens that need the configuration or a
// user wait for them through WhenConfigured and WhenSignedIn.
#include <functional>
#include <string>

#include "AppScripts/EnvUrls.h"
#include "AppScripts/KorvantaUser.h"
#include "AppScripts/Panel.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"

namespace AppScripts {

class LoginPanel : public Engine::ComponentOf<LoginPanel, Panel> {
public:
    static constexpr const char* kPath = "Canvas/LoginPanel/";

    Engine::Ref<Engine::UI::InputField> usernameInput;
    Engine::Ref<Engine::UI::InputField> passwordInput;
    Engine::Ref<Engine::UI::Label> usernamePlaceholder;
    Engine::Ref<Engine::UI::Label> passwordPlaceholder;
    Engine::Ref<Engine::UI::Button> signinButton;
    Engine::Ref<Engine::UI::Button> signupButton;
    Engine::Ref<Engine::UI::Button> forgotPasswordButton;
    Engine::Ref<Engine::UI::Label> signinButtonText;
    Engine::Ref<Engine::UI::Label> signupButtonText;
    Engine::Ref<Engine::UI::Label> forgotPasswordText;
    Engine::Ref<Engine::UI::Label> errorMsg;
    Engine::Ref<Engine::UI::Label> tip;
    std::string _lang = "default";
    bool isActive = false;

    // The screen of the loaded scene, set up on first use; null when absent.
    static LoginPanel* Singleton();

    void Start() override;
    // Binds the controls and loads the configuration; once per screen object.
    void Init();
    void SignIn();
    Engine::Task<void> SignInAsync();
    Engine::Task<void> PostSignIn();
    Engine::Task<void> GetConfig();
    // Throws std::invalid_argument whose message is the login-text key of the first failed test.
    void Validate(const std::string& username, const std::string& password);
    std::string GetLangConfigValue(const std::string& key) const;
    // The user of a "me" reply node; the endpoint groups of a getConfig reply into `env`.
    static KorvantaUser ReadUser(const Engine::Json& me);
    static void ReadConfig(const Engine::Json& reply, EnvUrls& env);
    void OpenPrivacy();
    void OpenTerms();
    // A session stored on this device is taken up: set up, then the signed-in user is built.
    void ResumeSession();
    // A sign-in request is running.
    bool Busy() const { return busy_; }

    // The server configuration has arrived in this run (it survives a story).
    static bool Configured();
    // Wait a frame at a time until the configuration has arrived, or a user is signed in; false
    // when `alive` turns false first.
    static Engine::Task<bool> WhenConfigured(std::function<bool()> alive);
    static Engine::Task<bool> WhenSignedIn(std::function<bool()> alive);
    static void ResetState();

private:
    Engine::Task<void> Resume();
    void SetBusy(bool busy);
    bool inited_ = false;
    bool busy_ = false;
};

}  // namespace AppScripts
