// The "Mobile" scene against the platform double: the start of a fresh install and of a stored
// session, sign-in, password reset, sign-up with the country list, and the screen navigation.
#include "tests/AppScripts/StoreFixture.h"

#include "AppScripts/AddCreditPanel.h"
#include "AppScripts/CartPanel.h"
#include "AppScripts/HUD_Bottom.h"
#include "AppScripts/HomePanel.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/ProfilePanel.h"
#include "AppScripts/ResetPasswordPanel.h"
#include "AppScripts/SearchPanel.h"
#include "AppScripts/SignUpPanel.h"
#include "AppScripts/SceneControls.h"
#include "AppScripts/StorePanel.h"
#include "Engine/IO/Credentials.h"

namespace StoreTests {
namespace {

using namespace AppScripts;

Json Group(const std::string& name) {
    return {{"classifyDomain", name + ".classify"}, {"baseUrl", "https://" + name + ".test"},
            {"apiBaseUrl", "https://api." + name + ".test"}, {"apiGraphQLUrl", "https://api." + name + ".test/graphql"},
            {"cdnBaseUrl", "https://cdn." + name + ".test"}, {"storageApiGraphQLUrl", "https://st." + name + ".test/graphql"},
            {"storageBaseUrl", "https://st." + name + ".test"}};
}

// Builds the replies shared by the tests of this fixture. It returns a new value on each call, so
// a test may change its copy, as the failed-resume and second-press tests do, before handing it to
// StartDouble.
Json Platform() {
    const Json user = {{"uuid", "u-1"}, {"token", "tok-1"}, {"email_verified", true},
                       {"firebase", {{"refreshToken", "ref-1"}}}};
    // The server's text is a code followed by a long sentence. RefusedSignInsShowTheirLoginTexts
    // expects the screen's own short wording in its place, so showing this text unchanged would
    // fail that test.
    const std::string tooMany =
        "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled due to many failed "
        "login attempts. You can immediately restore it by resetting your password or you can try again later.";
    Json config = {{"env", "dev"}};
    for (const char* g : {"account", "quillspire", "quillspireCore", "pay", "korvanta", "korvantaAdmin"}) config[g] = Group(g);
    // Where an operation has a list of replies, those with a "when" come first and the one without
    // a condition stands last as the fallback. Keep that order: the second-press test takes the
    // last element as the plain success reply. findClassify has a single reply for all namespaces,
    // so tests tell its callers apart by the namespace in the recorded request.
    return {{"operations",
             {{"getConfig", {{"data", config}}},
              {"findClassify", {{"data", {{"list", Json::array({{{"value", {{"plans", Json::array({{{"amount", 5}}})}}}}})}}}}},
              {"findPaymentProvider", {{"data", {{"list", Json::array({{{"id", 1}, {"name", "Card"}}})}}}}},
              {"firebaseLogin", Json::array({{{"when", {{"password", "wrong-1"}}}, {"error", "INVALID_PASSWORD"}},
                                             {{"when", {{"email", "nobody@b.co"}}}, {"error", "EMAIL_NOT_FOUND"}},
                                             {{"when", {{"email", "many@b.co"}}}, {"error", tooMany}},
                                             {{"data", user}}})},
              {"firebaseSignup", {{"data", user}}},
              {"setUserCountry", {{"data", {{"uuid", "u-1"}}}}},
              {"firebaseSendPasswordResetEmail", Json::array({{{"when", {{"email", "nobody@b.co"}}}, {"error", "EMAIL_NOT_FOUND"}},
                                                              {{"data", true}}})},
              {"firebaseRefreshToken", {{"error", "TOKEN_EXPIRED"}}},
              {"me", {{"data", {{"uuid", "u-1"},
                                 {"auth", {{"secret", "x"}}},
                                 {"account", Json::array({{{"balance", 120}}})},
                                 {"profile", {{"head", {{"value", "https://cdn.test/me.png"}}},
                                              {"nickname", {{"value", "Reader"}}}}}}}}}}}};
}

// Each test picks its replies, starts the double, stores a session if it needs one and only then
// loads the scene, because loading already sends requests. After that it works the screens and
// compares what is shown with what the double received.
class AccountScreensTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        KORV_REQUIRE_PLATFORM_DOUBLE();
    }
    // Dereferences the singleton with no null test, so call it only after LoadMobile. It is looked
    // up on every call, which matters where one test loads the scene twice.
    static PanelManager& Manager() { return *PanelManager::Singleton(); }
    // A null panel counts as not shown. The test is on the whole hierarchy, so a panel that is
    // active itself but sits under an inactive parent is not shown either; BarShown looks only at
    // the bar's own switch.
    static bool Shown(Panel* p) { return p && p->GetObject()->ActiveInHierarchy(); }
    static bool BarShown() { return Manager().BotHUD->GetObject()->ActiveSelf(); }
    // The tabs of the bar styled as selected (icon on, caption in the selected colour), by name.
    static std::vector<std::string> SelectedTabs() {
        // Returns a list rather than one name so that no selected tab, or two of them, shows up as
        // a mismatch. The checks inside are EXPECT and not ASSERT, because a fatal assertion can't
        // be used in a function that returns a value.
        std::vector<std::string> out;
        const HUD_Bottom& bar = *Manager().BotHUD;
        for (auto& tab : bar.BAPs) {
            const bool on = tab->OnImg->GetObject()->ActiveSelf();
            // A tab carries its state in three places: whether the on image is active, the colour
            // of the off image and the colour of the caption. The on image is taken as the truth
            // and the other two must agree with it, so a half-restyled tab fails here.
            EXPECT_EQ(tab->OffImg->color, on ? Engine::UI::Color::Clear() : Engine::UI::Color::White()) << tab->GetObject()->Name();
            EXPECT_EQ(tab->Label->color, on ? bar.SelectedColor : Engine::UI::Color::White()) << tab->GetObject()->Name();
            if (on) out.push_back(tab->GetObject()->Name());
        }
        return out;
    }
    // The screens shown now, by name.
    static std::vector<std::string> ShownPanels() {
        // The names follow the order of Panels. Comparing the result with a one-element list
        // proves both that the screen is shown and that no other one is left open beside it.
        std::vector<std::string> out;
        for (auto& p : Manager().Panels)
            if (Shown(p.Get())) out.push_back(p->Name());
        return out;
    }
    // Goes through the input fields and the button as a user would, so validation and the button's
    // state take part. It returns once things have settled, and the caller can then check either a
    // refusal or the finished sign-in.
    void SignIn(const std::string& email, const std::string& password) {
        LoginPanel& login = *Manager().LoginPanel;
        login.usernameInput->SetText(email);
        login.passwordInput->SetText(password);
        login.signinButton->Press();
        Settle();
    }
};

// A fresh install loads the server configuration first (no token renewal on the way), then the
// top-up offer, and shows the sign-in screen while "Render" waits, loaded and held.
TEST_F(AccountScreensTest, AFreshInstallLoadsTheConfigurationAndShowsTheSignIn) {
    // The double has to be running before the scene loads, since the start of the scene sends the
    // requests checked next.
    StartDouble(Platform());
    LoadMobile();
    // Comparing the complete list, in order, also proves that "me" was not requested: without a
    // stored session there is no user to read.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"getConfig", "findClassify", "findPaymentProvider"}));
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(Engine::Preferences::GetString("PanelManager.lastPanel"), "LoginPanel");
    const auto& env = CommonUtilities::ENV;
    EXPECT_EQ(env.EnvName, "dev");
    // The Platform addresses come from the group stored under "korvanta", not from one named after
    // the field.
    EXPECT_EQ(env.Platform.baseUrl, "https://korvanta.test");
    EXPECT_EQ(env.Platform.cdnBaseUrl, "https://cdn.korvanta.test");
    EXPECT_EQ(env.Platform.accountUrl, "") << "the groups carry no accountUrl";
    EXPECT_EQ(env.Platform.apiGraphQLUrl, "") << "not copied for the platform group";
    EXPECT_EQ(env.Account.apiGraphQLUrl, "https://api.account.test/graphql");
    EXPECT_EQ(env.Pay.baseUrl, "https://pay.test");
    // The namespace is put together from the configuration: the classifyDomain of the "quillspire"
    // group, "quillspire.classify", followed by "/price/recharge". Sent before the configuration
    // had arrived, it would lack the first part.
    EXPECT_EQ(double_->RequestsFor("findClassify")[0]["body"]["variables"]["namespace"], "quillspire.classify/price/recharge");
    EXPECT_EQ(Manager().AddCreditPanel->PaymentProviders.size(), 1u);
    EXPECT_FALSE(CommonUtilities::korvantaUser.has_value());
    // ASSERT, because the next line dereferences the operation.
    ASSERT_TRUE(PanelManager::renderAsyncOp);
    EXPECT_FALSE(PanelManager::renderAsyncOp->IsDone()) << "held back until a launch";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Mobile");

    // The web view is found; a close request hides it and keeps it.
    ASSERT_TRUE(CommonUtilities::WebviewObj);
    Engine::UI::WebView::SetLogPath((data_.Path() / "webview.txt").string());
    CommonUtilities::WebviewObj->Load("https://pay.test/?data=x");
    CommonUtilities::WebviewObj->Show();
    CommonUtilities::WebviewObj->RequestClose();
    EXPECT_FALSE(CommonUtilities::WebviewObj->IsShowing());
    EXPECT_TRUE(CommonUtilities::WebviewObj);
    Engine::UI::WebView::SetLogPath("");
}

// Validate reports by throwing std::invalid_argument with a message key as its text, and returns
// normally for valid input. The table calls it directly to see the keys; the end of the test goes
// through the button to see the wording the user gets.
TEST_F(AccountScreensTest, ValidationReportsTheFirstFailedTest) {
    StartDouble(Platform());
    LoadMobile();
    LoginPanel& login = *Manager().LoginPanel;
    struct Case {
        const char* email;
        const char* password;
        const char* key;  // "" when valid
    };
    // The order of the tests shows in the first two rows: with both fields empty the user name is
    // reported, and with a good address an empty password is "required", not "invalid". Five
    // characters fail and six pass, which fixes the limit. "a@bco" fails for want of a dot in the
    // domain.
    const Case cases[] = {
        {"", "", "errMsg/usernameRequired"},
        {"a@b.co", "", "errMsg/passwordRequired"},
        {"   ", "secret", "errMsg/usernameInvalid"},
        {"a@bco", "secret", "errMsg/usernameInvalid"},
        {"a@b.co", "12345", "errMsg/passwordInvalid"},
        {"a@b.co", "密碼密碼密", "errMsg/passwordInvalid"},  // five characters, fifteen bytes
        {"a@b.co", "123456", ""},
    };
    for (const auto& c : cases) {
        std::string key;
        try {
            login.Validate(c.email, c.password);
        } catch (const std::invalid_argument& e) {
            // Only this exception type is caught, so one of another type leaves the loop and fails
            // the test instead of being compared as a key.
            key = e.what();
        }
        EXPECT_EQ(key, c.key) << "'" << c.email << "' / '" << c.password << "'";
    }
    // The same failure through the button: the key "errMsg/passwordInvalid" has become a sentence,
    // and no login request has gone out.
    login.usernameInput->SetText("a@b.co");
    login.passwordInput->SetText("12345");
    login.signinButton->Press();
    EXPECT_EQ(login.errorMsg->text, "Password is too short, at least 6 characters are required.");
    EXPECT_EQ(double_->RequestsFor("firebaseLogin").size(), 0u);
}

TEST_F(AccountScreensTest, RefusedSignInsShowTheirLoginTexts) {
    StartDouble(Platform());
    LoadMobile();
    struct Case {
        const char* email;
        const char* password;
        const char* shown;
    };
    // Every password here has at least six characters ("secret" has exactly six), so each row
    // passes validation and the refusal comes from the double. The first row is matched by its
    // password, the other two by their address. An unknown address and a wrong password give the
    // same text, so the screen does not tell which of the two was wrong.
    const Case cases[] = {
        {"a@b.co", "wrong-1", "Fail to login. Invalid account or wrong password."},
        {"nobody@b.co", "secret", "Fail to login. Invalid account or wrong password."},
        {"many@b.co", "secret", "Too many errors, please try again later."},
    };
    for (const auto& c : cases) {
        SignIn(c.email, c.password);
        EXPECT_EQ(Manager().LoginPanel->errorMsg->text, c.shown) << c.email;
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
    }
    EXPECT_EQ(Engine::Credentials::Get("token"), "");
}

// After a sign-in the user is built, the profile is filled before it is opened and the home page
// shows with the tab bar.
TEST_F(AccountScreensTest, ASignInShowsTheHomePageWithTheUserInPlace) {
    StartDouble(Platform());
    LoadMobile();
    // Capturing starts after the scene has loaded, so the lines examined below are those of the
    // sign-in.
    TestSupport::ConsoleCapture console;
    SignIn("a@b.co", "secret-9");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"HomePanel"});
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"Tab_Home"});
    EXPECT_EQ(Engine::Preferences::GetString("PanelManager.lastPanel"), "HomePanel");
    ASSERT_TRUE(CommonUtilities::korvantaUser.has_value());
    EXPECT_EQ(CommonUtilities::korvantaUser->UUID, "u-1");
    // The balance is that of the first entry in the "account" list of the "me" reply, 120. The
    // profile shows it as "120", without decimals.
    EXPECT_EQ(CommonUtilities::korvantaUser->Balance, 120.0f);
    EXPECT_EQ(CommonUtilities::korvantaUser->Language, "zh-TW");
    ProfilePanel& profile = *Manager().ProfilePanel;
    EXPECT_EQ(profile.Text_UUID->text, "u-1");
    EXPECT_EQ(profile.Text_Wallet->text, "120");
    EXPECT_EQ(profile.Input_Nickname->Text(), "Reader");
    EXPECT_EQ(profile.ProfileAvatarUrl, "https://cdn.test/me.png");
    // The token in the header is the one from the login reply, which shows that the session was in
    // place before the user was read. ASSERT on the count protects the access to me[0].
    const auto me = double_->RequestsFor("me");
    ASSERT_EQ(me.size(), 1u);
    EXPECT_EQ(TestSupport::PlatformDouble::Header(me[0], "Authorization"), "Bearer tok-1");
    EXPECT_EQ(double_->RequestsFor("firebaseLogin")[0]["body"]["variables"]["lang"], "zh-TW");
    EXPECT_TRUE(console.Contains("Login Success a@b.co"));
    // The address may be logged, but the password, the token and the "auth" part of the "me" reply
    // may not. Platform() puts an "auth" object into that reply so that logging the whole reply
    // would be caught here.
    for (const auto& line : console.Lines()) {
        EXPECT_EQ(line.find("secret-9"), std::string::npos) << line;
        EXPECT_EQ(line.find("tok-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"auth\""), std::string::npos) << line;
    }
}

// A stored session starts at the home page and is taken up; a renewal the server refuses sends the
// user to the sign-in screen with the server's message.
TEST_F(AccountScreensTest, AStoredSessionStartsAtHome) {
    StartDouble(Platform());
    // The session and the stored user must be in place before LoadMobile, which decides on the
    // first screen. The last argument decides whether a renewal comes first: with 60 the session
    // is used as it is, while 4000 in ARefusedRenewalOfAStoredSessionShowsTheSignIn leads to a
    // renewal.
    SignedIn("tok-1", "ref-1", 60);
    Engine::Credentials::Set("user", "{\"uuid\":\"u-1\"}");
    LoadMobile();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"HomePanel"});
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"Tab_Home"});
    ASSERT_TRUE(CommonUtilities::korvantaUser.has_value());
    EXPECT_EQ(Fields().front(), "getConfig");
    // The home page waited for the configuration: its namespace is the one a sign-in would use.
    std::vector<std::string> namespaces;
    // The namespaces are collected in the order of the requests: the top-up offer first, then the
    // home page, whose prefix "korvanta.classify" is the classifyDomain of the "korvanta" group.
    for (const auto& r : double_->RequestsFor("findClassify")) namespaces.push_back(r["body"]["variables"]["namespace"]);
    EXPECT_EQ(namespaces, (std::vector<std::string>{"quillspire.classify/price/recharge",
                                                     "korvanta.classify/configuration/pages/index"}));
    EXPECT_EQ(double_->RequestsFor("getConfig").size(), 1u) << "the resume waits for the load under way";
}

// A stored session that cannot be taken up ends on the sign-in screen with the failure in its error
// line, and nothing that needs a user is sent. One that failed while the network was unreachable
// is tried once more when the network is back.
TEST_F(AccountScreensTest, AFailedResumeShowsTheSignInAndSendsNothingForNobody) {
    struct Case {
        const char* why;
        bool offline;
        const char* shown;
    } cases[] = {{"me refused", false, "USER_GONE"}, {"offline", true, "Network is not reachable"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Json platform = Platform();
        // Only the first row has its "me" reply replaced by an error. The offline row keeps the
        // good one, because its second attempt has to succeed once the network is back.
        if (!c.offline) platform["operations"]["me"] = {{"error", "USER_GONE"}};
        StartDouble(platform);
        SignedIn("tok-1", "ref-1", 60);
        Engine::Credentials::Set("user", "{\"uuid\":\"u-1\"}");
        // The user is static and outlives a scene load, so it is cleared to make the check below
        // speak for this pass alone.
        CommonUtilities::korvantaUser.reset();
        // Reachability is set on every pass, in both directions, and before the scene loads, since
        // the resume runs during the load. The offline row sets it back to true further down.
        Engine::Application::SetInternetReachable(!c.offline);
        LoadMobile();
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
        EXPECT_NE(Manager().LoginPanel->errorMsg->text.find(c.shown), std::string::npos) << Manager().LoginPanel->errorMsg->text;
        EXPECT_FALSE(CommonUtilities::korvantaUser.has_value());
        // Opening the cart and then switching to the collection would normally send findCartStore
        // and findStoreOrder. Both name a user, so without one neither may go out.
        Manager().ShowPanel(Manager().CartPanel.Get());
        Settle();
        Manager().CartPanel->SetShowBought(true);
        Settle();
        EXPECT_TRUE(double_->RequestsFor("findCartStore").empty());
        EXPECT_TRUE(double_->RequestsFor("findStoreOrder").empty());
        if (!c.offline) continue;
        // Nothing else is called between this line and the checks: the change of reachability
        // alone has to start the second attempt, bring up the home page and let the collection,
        // still waiting from the switch above, send its request.
        Engine::Application::SetInternetReachable(true);
        Settle();
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"HomePanel"});
        ASSERT_TRUE(CommonUtilities::korvantaUser.has_value());
        EXPECT_EQ(double_->RequestsFor("findStoreOrder").size(), 1u) << "the waiting collection asks once signed in";
        EXPECT_EQ(double_->RequestsFor("findStoreOrder")[0]["body"]["variables"]["user_uuid"], "u-1");
    }
}

// While a sign-in, sign-up or reset request runs its button is not interactable, and a second press
// sends nothing.
TEST_F(AccountScreensTest, ASecondPressWhileARequestRunsSendsNothing) {
    Json platform = Platform();
    for (const char* op : {"firebaseLogin", "firebaseSignup", "firebaseSendPasswordResetEmail"}) {
        Json& entry = platform["operations"][op];
        // The delay must sit on a single reply, so a list is reduced to its last element, the
        // success without a condition. firebaseSignup is already a single reply and stays as it
        // is.
        if (entry.is_array()) entry = entry.back();
        // The delay keeps each request open long enough for the second press to fall inside it.
        // Without it the reply could arrive first, and the press would be a legitimate new
        // request.
        entry["delayMs"] = 400;
    }
    StartDouble(platform);
    LoadMobile();
    PanelManager& m = Manager();
    struct Case {
        const char* field;
        Panel* screen;
        // The button and the input are given as functions and run in the loop, after the screen
        // has been shown, not while this table is built.
        std::function<Engine::UI::Button*()> button;
        std::function<void()> fill;
    } cases[] = {
        {"firebaseLogin", m.LoginPanel.Get(), [&] { return m.LoginPanel->signinButton.Get(); },
         [&] {
             m.LoginPanel->usernameInput->SetText("a@b.co");
             m.LoginPanel->passwordInput->SetText("secret-9");
         }},
        {"firebaseSignup", m.SignUpPanel.Get(),
         [&] { return SceneControls::Bind<Engine::UI::Button>(*m.SignUpPanel, "Canvas/SignUpPanel/Button_SignUp").Get(); },
         [&] {
             m.SignUpPanel->usernameInput->SetText("new@b.co");
             m.SignUpPanel->passwordInput->SetText("secret-2");
             m.SignUpPanel->retypePasswordInput->SetText("secret-2");
         }},
        {"firebaseSendPasswordResetEmail", m.ResetPasswordPanel.Get(),
         [&] { return m.ResetPasswordPanel->Button_ResetPassword.Get(); },
         [&] { m.ResetPasswordPanel->EmailInput->SetText("a@b.co"); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each row opens its own screen, so it does not matter where the row before it ended; a
        // successful sign-in, for one, leaves the home page open.
        m.ShowPanel(c.screen);
        Frame();
        c.fill();
        Engine::UI::Button* button = c.button();
        ASSERT_NE(button, nullptr);
        button->Press();
        // Waits until the double has received the request. Checked any earlier, the button might
        // not have been pressed through to a request yet, and the test would prove nothing about a
        // running one.
        ASSERT_TRUE(FramesUntil([&] { return double_->RequestsFor(c.field).size() == 1u; }));
        EXPECT_FALSE(button->interactable);
        // Two attempts, because they meet different guards: Press can be stopped by the button not
        // being interactable, while invoking onClick directly reaches the handler, which must
        // itself refuse to start a second request.
        button->Press();
        button->onClick.Invoke();  // also past the button's own test
        Settle();
        EXPECT_EQ(double_->RequestsFor(c.field).size(), 1u);
        EXPECT_TRUE(button->interactable);
    }
}

TEST_F(AccountScreensTest, ARefusedRenewalOfAStoredSessionShowsTheSignIn) {
    StartDouble(Platform());
    SignedIn("tok-1", "ref-1", 4000);
    Engine::Credentials::Set("user", "{\"uuid\":\"u-1\"}");
    LoadMobile();
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
    // The server's code is shown as it came, unlike a refused sign-in, whose codes are turned into
    // the screen's own texts. The failed renewal also ends the resume before "me" is requested.
    EXPECT_EQ(Manager().LoginPanel->errorMsg->text, "TOKEN_EXPIRED");
    EXPECT_EQ(double_->RequestsFor("me").size(), 0u);
    EXPECT_FALSE(CommonUtilities::korvantaUser.has_value());
}

TEST_F(AccountScreensTest, APasswordResetMailIsSentOrItsRefusalShown) {
    StartDouble(Platform());
    LoadMobile();
    Manager().ShowPanel(Manager().ResetPasswordPanel.Get());
    Frame();
    ResetPasswordPanel& reset = *Manager().ResetPasswordPanel;
    struct Case {
        const char* email;
        const char* shown;
    };
    // The first two rows are refused on the screen, without a request; the third is sent and
    // refused by the double. All three leave the reset screen open, so the next row can use it
    // again.
    const Case cases[] = {
        {"", "Email must not be empty."},
        {"not-mail", "Please enter the correct email format."},
        {"nobody@b.co", "Email not exist."},
    };
    for (const auto& c : cases) {
        reset.EmailInput->SetText(c.email);
        reset.Button_ResetPassword->Press();
        Settle();
        EXPECT_EQ(reset.CallbackMsg->text, c.shown) << c.email;
        EXPECT_EQ(ShownPanels(), std::vector<std::string>{"ResetPasswordPanel"});
    }
    reset.EmailInput->SetText("a@b.co");
    reset.Button_ResetPassword->Press();
    Settle();
    EXPECT_EQ(reset.CallbackMsg->text, "ResetPasswordEmail has been sent.");
    EXPECT_EQ(reset.Text_HomeCallBack->text, "ResetPasswordEmail has been sent.");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
    EXPECT_EQ(double_->RequestsFor("firebaseSendPasswordResetEmail").size(), 2u);
}

// The country list fills the drop-down; of two countries with the same native name the later
// one's code is sent; the sign-up ends on the sign-in screen.
TEST_F(AccountScreensTest, ASignUpSetsTheChosenCountry) {
    // The list has to exist before the sign-up screen is opened, because the drop-down is filled
    // from it. "Deutschland" appears twice on purpose, with the codes DE and XD.
    TestSupport::WriteFile(static_.Path() / "static" / "json" / "restcountries.v2.all.json", R"([
        {"name": "Japan", "nativeName": "日本", "alpha2Code": "JP"},
        {"name": "Germany", "nativeName": "Deutschland", "alpha2Code": "DE"},
        {"name": "Other", "nativeName": "Deutschland", "alpha2Code": "XD"}])");
    StartDouble(Platform());
    LoadMobile();
    Manager().ShowPanel(Manager().SignUpPanel.Get());
    Settle();
    SignUpPanel& signUp = *Manager().SignUpPanel;
    ASSERT_EQ(signUp.CountryDatas.size(), 3u);
    ASSERT_EQ(signUp.CountryDropDown->options.size(), 3u);
    EXPECT_EQ(signUp.CountryDropDown->options[0].text, "日本");
    EXPECT_EQ(signUp.GetAlpha2Code("Deutschland"), "XD");
    EXPECT_EQ(signUp.GetAlpha2Code("Nowhere"), "");
    // The options are 日本, Deutschland, Deutschland. Index 1 is the row with the code DE, but the
    // code is looked up by the text of the option, and for "Deutschland" that gives XD, the value
    // expected in the request below.
    signUp.CountryDropDown->SetValue(1);
    signUp.usernameInput->SetText("new@b.co");
    signUp.passwordInput->SetText("secret-2");
    signUp.retypePasswordInput->SetText("secret-3");
    auto* button = SceneControls::Bind<Engine::UI::Button>(signUp, "Canvas/SignUpPanel/Button_SignUp").Get();
    button->Press();
    Settle();
    EXPECT_EQ(signUp.errorMsg->text, "The two passwords do not match.");
    EXPECT_EQ(double_->RequestsFor("firebaseSignup").size(), 0u) << "refused before any request";
    signUp.retypePasswordInput->SetText("secret-2");
    button->Press();
    Settle();
    // Setting the country has to come last, since it belongs to the user whom the sign-up has just
    // created.
    EXPECT_EQ(Fields().back(), "setUserCountry");
    EXPECT_EQ(double_->RequestsFor("setUserCountry")[0]["body"]["variables"]["country"], "XD");
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"LoginPanel"});
    EXPECT_EQ(Engine::Credentials::Get("token"), "tok-1") << "the sign-up stored its session";
}

TEST_F(AccountScreensTest, ScreensTheTabBarAndTheLastScreen) {
    StartDouble(Platform());
    LoadMobile();
    PanelManager& m = Manager();
    // Shown twice to prove that showing the current screen again neither closes it nor disturbs
    // the bar.
    m.ShowPanel(m.CartPanel.Get());
    m.ShowPanel(m.CartPanel.Get());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CartPanel"});
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"Tab_Cart"}) << "a screen change also moves the tab";
    m.ShowPanel(m.StorePanel.Get());
    EXPECT_FALSE(BarShown()) << "the store page hides the bar";
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"Tab_Cart"}) << "no tab leads to the store page";
    Frame();

    HUD_Bottom& bar = *m.BotHUD;
    ASSERT_EQ(bar.BAPs.size(), 5u);
    BtnAndPanel& cart = *bar.BAPs[HUD_Bottom::kCartTab];
    // The cast to Panel* puts both sides of the comparison in the same pointer type.
    EXPECT_EQ(cart.Targetpanel.Get(), static_cast<Panel*>(m.CartPanel.Get()));
    // Leaves the cart first, so that selecting its tab has a screen change to make.
    m.ShowPanel(m.HomePanel.Get());
    Frame();
    bar.SelectBtn(&cart);
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"CartPanel"});
    EXPECT_TRUE(cart.OnImg->GetObject()->ActiveSelf());
    EXPECT_EQ(cart.OffImg->color, Engine::UI::Color::Clear());
    EXPECT_EQ(cart.Label->color, bar.SelectedColor);
    EXPECT_EQ(bar.BAPs[0]->OffImg->color, Engine::UI::Color::White());
    EXPECT_FALSE(bar.BAPs[0]->OnImg->GetObject()->ActiveSelf());
    // ShowPanel stores the name of the screen it shows, so a marker in that place reveals whether
    // it ran: had SelectBtn shown the cart again, the value would now be "CartPanel".
    Engine::Preferences::SetString("PanelManager.lastPanel", "marker");
    bar.SelectBtn(&cart);
    EXPECT_EQ(Engine::Preferences::GetString("PanelManager.lastPanel"), "marker") << "already shown: restyle only";

    Engine::Preferences::SetString("PanelManager.lastPanel", "SearchPanel");
    EXPECT_TRUE(m.BackToLastPanel());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"SearchPanel"});
    EXPECT_EQ(SelectedTabs(), std::vector<std::string>{"Tab_Search"});
    // A blank name gives false and leaves the current screen alone.
    Engine::Preferences::SetString("PanelManager.lastPanel", " ");
    EXPECT_FALSE(m.BackToLastPanel());
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{"SearchPanel"});
    // No screen has this name, yet the call returns true and leaves nothing shown. True therefore
    // means that a name was stored, not that a screen has appeared.
    Engine::Preferences::SetString("PanelManager.lastPanel", "Nothing");
    EXPECT_TRUE(m.BackToLastPanel());
    EXPECT_TRUE(ShownPanels().empty());
}

// Pages from the server configuration open in the browser only as http or https addresses.
TEST_F(AccountScreensTest, PrivacyAndTermsOpenOnlyWebPages) {
    StartDouble(Platform());
    LoadMobile();
    const std::string log = (data_.Path() / "browser.txt").string();
    Engine::Application::SetBrowserLogPath(log);
    Manager().LoginPanel->OpenPrivacy();
    Manager().LoginPanel->OpenTerms();
    // The configuration is changed in place after loading, so the next call builds its address on
    // a "file" base. The log must still hold just the two earlier lines.
    CommonUtilities::ENV.Platform.baseUrl = "file:///etc";
    Manager().LoginPanel->OpenPrivacy();
    EXPECT_EQ(TestSupport::ReadFile(log), "https://korvanta.test/privacy\nhttps://korvanta.test/terms\n");
}

}  // namespace
}  // namespace StoreTests
