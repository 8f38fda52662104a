/*
 * Runs sign-in and the loading of the service configuration that the home page needs. Init binds
 * the controls and starts a configuration load in the background. A button press or a stored
 * session leads to PostSignIn, which queries the user, fills the profile panel, makes sure the
 * configuration is there and then shows the home page. The load state is kept in file-level flags
 * and the user in CommonUtilities, so other code can wait for either through WhenConfigured and
 * WhenSignedIn, which poll once a frame. Failures travel as exceptions and end as text on the
 * panel or in the console.
 */
#include "AppScripts/LoginPanel.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/AccountValidation.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/SceneControls.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Engine/UI/Browser.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"

namespace AppScripts {

namespace {

Engine::Ref<LoginPanel> singleton;
// Set once a reply has been read into CommonUtilities::ENV; both flags belong to the program and
// not to one panel object.
bool configured = false;
bool configLoading = false;

// Ties configLoading to a scope, so a request that throws also clears it; otherwise PostSignIn
// would wait for that load forever.
struct LoadingFlag {
    LoadingFlag() { configLoading = true; }
    ~LoadingFlag() { configLoading = false; }
};
const Engine::ResetEntry kReset{"LoginPanel", Engine::ResetRank::kProgram, &LoginPanel::ResetState};

bool Offline() { return Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable; }

// Polls `done` once a frame until it holds (true) or `alive` fails (false).
Engine::Task<bool> Until(std::function<bool()> done, std::function<bool()> alive) {
    // `done` is tested before `alive`, but a true result needs both: if the condition already
    // holds and the caller is gone, the answer is still false, without waiting a frame.
    while (!done()) {
        if (!alive()) co_return false;
        co_await Engine::NextFrame();
    }
    co_return alive();
}

// A missing path and a JSON null both give an empty string, so callers need not tell them apart.
std::string TextAt(const Engine::Json& o, std::string_view path) {
    auto v = Render::JSON::Get(o, path);
    return v && !v->is_null() ? Render::JSON::ToText(*v) : std::string();
}

// The group name is the path prefix: for "pay" the first field is read from "pay.accountUrl".
// Fields absent from the reply overwrite the old value with an empty string.
void CopyGroup(const Engine::Json& config, const std::string& group, PlatfromDomain& into) {
    into.accountUrl = TextAt(config, group + ".accountUrl");
    into.adminUrl = TextAt(config, group + ".adminUrl");
    into.baseUrl = TextAt(config, group + ".baseUrl");
    into.cdnBaseUrl = TextAt(config, group + ".cdnBaseUrl");
    into.classifyDomain = TextAt(config, group + ".classifyDomain");
    into.storageBaseUrl = TextAt(config, group + ".storageBaseUrl");
}

void OpenPage(const std::string& url) {
    if (!Engine::UI::Browser::OpenURL(url)) Engine::Console::Error("Not an http or https page: " + url);
}

}  // namespace

// Runs Init on the panel it finds, so a caller gets bound controls even before Start has run. Null
// when the scene has no such panel; the next call then searches again.
LoginPanel* LoginPanel::Singleton() {
    if (!singleton) {
        singleton = Engine::Object::FindObjectOfType<LoginPanel>(true);
        if (singleton) singleton->Init();
    }
    return singleton.Get();
}

void LoginPanel::Start() { Init(); }

// Reached from Singleton, Start and ResumeSession, whichever comes first. The flag is set before
// any work, so listeners are added and the configuration load is started once per panel.
void LoginPanel::Init() {
    if (inited_) return;
    inited_ = true;
    singleton = this;
    const auto installed = Engine::Preferences::GetIntArray("InstalledGameStoreIDs");
    Engine::Console::Log("InstalledGameStoreIDs " + Engine::Json(installed).dump());

    using namespace Engine::UI;
    const std::string p = kPath;
    usernameInput = SceneControls::Bind<InputField>(*this, p + "InputField_Account");
    usernamePlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_Account/Placeholder");
    passwordInput = SceneControls::Bind<InputField>(*this, p + "InputField_Password");
    passwordPlaceholder = SceneControls::Bind<Label>(*this, p + "InputField_Password/Placeholder");
    signinButton = SceneControls::Bind<Button>(*this, p + "Button_Login");
    signupButton = SceneControls::Bind<Button>(*this, p + "Button_CreateNewAccount");
    signupButtonText = SceneControls::BindBelow<Label>(*this, p + "Button_CreateNewAccount");
    forgotPasswordButton = SceneControls::Bind<Button>(*this, p + "Button_ForgotPassword");
    forgotPasswordText = SceneControls::BindBelow<Label>(*this, p + "Button_ForgotPassword");
    signinButtonText = SceneControls::Bind<Label>(*this, p + "Button_Login/Text_Login");
    errorMsg = SceneControls::Bind<Label>(*this, p + "ErrorMsg");

    // The listeners hold a Ref and test it on each click, since a button's callback may run after
    // the panel is gone.
    Engine::Ref<LoginPanel> self(this);
    if (signinButton) {
        signinButton->interactable = true;
        signinButton->onClick.AddListener([self] {
            if (self) self->SignIn();
        });
    }
    if (signupButton) signupButton->interactable = true;
    if (auto privacy = SceneControls::Bind<Button>(*this, p + "Button_Privacy"))
        privacy->onClick.AddListener([self] {
            if (self) self->OpenPrivacy();
        });
    if (auto terms = SceneControls::Bind<Button>(*this, p + "Button_Terms"))
        terms->onClick.AddListener([self] {
            if (self) self->OpenTerms();
        });
    if (errorMsg) errorMsg->text.clear();
    // The panel is passed as a parameter because parameters are kept in the coroutine frame, while
    // captures would vanish with the temporary lambda at the first suspension. Nothing awaits the
    // detached task, so exceptions have to be caught here; after a failure `configured` stays
    // false and PostSignIn loads again.
    [](Engine::Ref<LoginPanel> panel) -> Engine::Task<void> {
        try {
            co_await panel->GetConfig();
        } catch (const std::exception& e) {
            Engine::Console::Error(std::string("GetConfig failed: ") + e.what());
        }
    }(self).Detach();
}

void LoginPanel::ReadConfig(const Engine::Json& reply, EnvUrls& env) {
    const Engine::Json config = Render::JSON::JObjectGet(reply, "data.getConfig");
    env.EnvName = TextAt(reply, "data.getConfig.env");
    CopyGroup(config, "korvanta", env.Platform);
    CopyGroup(config, "quillspire", env.Quillspire);
    CopyGroup(config, "pay", env.Pay);
    auto& account = env.Account;
    account.classifyDomain = TextAt(config, "account.classifyDomain");
    account.baseUrl = TextAt(config, "account.baseUrl");
    account.apiBaseUrl = TextAt(config, "account.apiBaseUrl");
    account.apiGraphQLUrl = TextAt(config, "account.apiGraphQLUrl");
    account.cdnBaseUrl = TextAt(config, "account.cdnBaseUrl");
    account.storageApiGraphQLUrl = TextAt(config, "account.storageApiGraphQLUrl");
    account.storageBaseUrl = TextAt(config, "account.storageBaseUrl");
}

Engine::Task<void> LoginPanel::GetConfig() {
    Engine::Ref<LoginPanel> self(this);
    // Optional so that the flag can be dropped before the function ends: PostSignIn waits for the
    // configuration reply, not for the credit options requested below.
    std::optional<LoadingFlag> loading(std::in_place);
    const Engine::Json reply = co_await MobileRequest::GetConfig();
    loading.reset();
    const Engine::Json config = Render::JSON::JObjectGet(reply, "data.getConfig");
    Engine::Console::Log(reply.dump());
    Engine::Console::Log(config.dump());
    ReadConfig(reply, CommonUtilities::ENV);
    // There is no await between clearing the loading flag and this line, so a once-a-frame poll
    // that finds the load over and `configured` still false knows that it failed.
    configured = true;
    Engine::Console::Log("EnvName " + CommonUtilities::ENV.EnvName);
    PanelManager* manager = PanelManager::Singleton();
    // Comes last, so an exception from the credit options leaves the configuration in place and
    // marked as loaded.
    if (self && manager && manager->AddCreditPanel) co_await manager->AddCreditPanel->GetAddCreditOptions();
}

// A result of ValidateAccount is not looked at; a rejection has to arrive as an exception, which
// SignInAsync catches and shows. The old message is cleared first so it does not outlast a new
// attempt.
void LoginPanel::Validate(const std::string& username, const std::string& password) {
    if (errorMsg) errorMsg->text.clear();
    ValidateAccount(username, password);
}

std::string LoginPanel::GetLangConfigValue(const std::string& key) const {
    return CommonUtilities::GetLangConfigValue(key, _lang);
}

void LoginPanel::SignIn() {
    if (!busy_) SignInAsync().Detach();
}

void LoginPanel::SetBusy(bool busy) {
    busy_ = busy;
    if (signinButton) signinButton->interactable = !busy;
}

Engine::Task<void> LoginPanel::SignInAsync() {
    Engine::Ref<LoginPanel> self(this);
    // Plain locals: conditional temporaries inside a coroutine are not safe with every compiler.
    std::string email, password;
    if (usernameInput) email = usernameInput->Text();
    if (passwordInput) password = passwordInput->Text();
    std::string failure;
    try {
        // Validation comes before SetBusy and the request, so rejected input sends nothing to the
        // server.
        Validate(email, password);
        SetBusy(true);
        const Engine::Json user = co_await MobileRequest::FirebaseLogin(email, password, "zh-TW");
        // SessionStored is asked only if the user record was stored. A false result does not stop
        // the sign-in; it only brings up the notice once PostSignIn has finished.
        const bool kept = Engine::Credentials::Set("user", user.dump()) && MobileRequest::SessionStored();
        Engine::Console::Log("Login Success " + email);
        if (self) co_await self->PostSignIn();
        if (!kept) ProfilePanel::ShowSessionNotKept();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The panel may have been destroyed during the awaits, so the Ref is tested before a member is
    // touched. Success and failure both pass here, which releases the button either way.
    if (!self) co_return;
    self->SetBusy(false);
    // The exception's text serves as the key for the message in the panel's language.
    if (!failure.empty() && self->errorMsg) self->errorMsg->text = self->GetLangConfigValue(failure);
}

// The balance is read as an integer from the first account entry; the language is fixed and not
// taken from the reply.
KorvantaUser LoginPanel::ReadUser(const Engine::Json& me) {
    KorvantaUser user;
    user.UUID = TextAt(me, "uuid");
    user.Balance = static_cast<float>(Render::JSON::IntGet(me, "account[0].balance"));
    user.Language = "zh-TW";
    return user;
}

Engine::Task<void> LoginPanel::PostSignIn() {
    Engine::Json me = co_await MobileRequest::QueryMe("player");
    // The "auth" entry is removed from a copy, which keeps it out of the log while `me` stays
    // whole.
    Engine::Json shown = me;
    if (shown.is_object()) shown.erase("auth");
    Engine::Console::Log(shown.dump());
    const KorvantaUser user = ReadUser(me);
    // Set before the configuration is awaited, so WhenSignedIn can answer true while Configured is
    // still false.
    CommonUtilities::korvantaUser = user;
    Engine::Console::Log("uuid = " + user.UUID);
    Engine::Console::Log("Balance = " + Render::LogLog::Text(user.Balance));
    const std::string avatarUrl = TextAt(me, "profile.head.value");
    const std::string nickname = TextAt(me, "profile.nickname.value");
    Engine::Console::Log("profileUrl:: " + avatarUrl);
    Engine::Console::Log("nickname:: " + nickname);
    PanelManager* manager = PanelManager::Singleton();
    if (!manager) co_return;
    if (auto* profile = manager->ProfilePanel.Get()) {
        if (profile->Text_UUID) profile->Text_UUID->text = user.UUID;
        if (profile->Text_Wallet) profile->Text_Wallet->text = Render::LogLog::Text(user.Balance);
        if (profile->Input_Nickname) profile->Input_Nickname->SetText(nickname);
        profile->ProfileAvatarUrl = avatarUrl;
    }
    // The home page needs the configuration: a load under way is awaited, one that failed at the
    // start is made again.
    std::function<bool()> loaded = [] { return !configLoading; }, always = [] { return true; };
    co_await Until(std::move(loaded), std::move(always));
    if (!configured) co_await GetConfig();
    // Fetched again because the awaits above may have taken many frames, in which the manager can
    // have gone.
    manager = PanelManager::Singleton();
    if (!manager) co_return;
    Engine::Preferences::GetInt("Platform.restore-view");  // read; the home page shows either way
    manager->ShowPanel(manager->HomePanel.Get());
}

void LoginPanel::OpenPrivacy() { OpenPage(CommonUtilities::ENV.Platform.baseUrl + "/privacy"); }

void LoginPanel::OpenTerms() { OpenPage(CommonUtilities::ENV.Platform.baseUrl + "/terms"); }

void LoginPanel::ResumeSession() {
    Init();
    Resume().Detach();
}

// Makes at most two attempts. If attempt 0 fails offline, it waits for the network and runs
// attempt 1, whose failure ends the loop whatever the cause; a failure while online ends it at
// once.
Engine::Task<void> LoginPanel::Resume() {
    Engine::Ref<LoginPanel> self(this);
    for (int attempt = 0;; ++attempt) {
        std::string failure;
        bool offline = false;
        SetBusy(true);
        try {
            co_await PostSignIn();
        } catch (const std::exception& e) {
            failure = e.what();
            // Sampled at the moment of failure, since the network may be back by the time the
            // retry is decided.
            offline = Offline();
        }
        if (!self) co_return;
        // Released before the wait for the network, so the user can sign in by hand meanwhile;
        // that sets busy_ or korvantaUser and so calls off the retry.
        SetBusy(false);
        if (failure.empty()) co_return;
        Engine::Console::Error("The stored session could not be taken up: " + failure);
        if (PanelManager* manager = PanelManager::Singleton()) manager->ShowPanel(this);
        if (errorMsg) errorMsg->text = GetLangConfigValue(failure);
        if (attempt > 0 || !offline) co_return;
        // Once more when the network is back, unless the user has signed in by then.
        std::function<bool()> online = [] { return !Offline(); };
        std::function<bool()> waiting = [self] { return self && !self->busy_ && !CommonUtilities::korvantaUser; };
        const bool back = co_await Until(std::move(online), std::move(waiting));
        if (!back) co_return;
    }
}

bool LoginPanel::Configured() { return configured; }

// A failed load does not end the wait: it goes on until a later GetConfig succeeds or `alive`
// returns false.
Engine::Task<bool> LoginPanel::WhenConfigured(std::function<bool()> alive) {
    std::function<bool()> done = [] { return configured; };
    co_return co_await Until(std::move(done), std::move(alive));
}

Engine::Task<bool> LoginPanel::WhenSignedIn(std::function<bool()> alive) {
    std::function<bool()> done = [] { return CommonUtilities::korvantaUser.has_value(); };
    co_return co_await Until(std::move(done), std::move(alive));
}

// Makes WhenConfigured wait again, and PostSignIn load again unless a load under way completes
// first.
void LoginPanel::ResetState() { configured = false; }

}  // namespace AppScripts
