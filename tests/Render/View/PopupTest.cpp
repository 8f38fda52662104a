// The sign-in popup's texts and checks, its actions against the platform double, and the loading
// popup and ring of the host scene.
#include "tests/Render/App/PlayerFixture.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RawImage.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Label.h"
#include "Render/View/LoadingView/LoadingCycle.h"
#include "Render/View/LoadingView/PopupLoading.h"
#include "Engine/UI/CanvasScaler.h"
#include "Render/View/Popup/LoginTexts.h"
#include "Render/View/Popup/Popup.h"
#include "Render/View/Popup/PopupSigninSignup.h"
#include "tests/support/PlatformDouble.h"

namespace PlayerTests {
namespace {

using Render::ELocaleType;
using Render::PopupSigninSignup;
namespace LoginTexts = Render::LoginTexts;

// A whole server message rather than a bare code. LoginTexts::Get must still give the short text
// for it, and the popup test sends it through the platform double as a sign-in error.
const char* kTooMany =
    "TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled due to many failed login "
    "attempts. You can immediately restore it by resetting your password or you can try again later.";

// A locale's table holds only its own texts. Get takes what it lacks from the Default table, and a
// key found in neither comes back unchanged.
TEST(LoginTextsTest, EveryLocaleHoldsItsKeysAndFallsBackToTheDefault) {
    const auto& table = LoginTexts::LangConfig();
    // The 16 tables are Default and the 15 locales listed below, so a locale added to the table
    // needs a row here and a higher count.
    ASSERT_EQ(table.size(), 16u);
    ASSERT_EQ(table.at(ELocaleType::Default).size(), 17u);
    struct Case {
        ELocaleType locale;
        std::size_t keys;
    };
    // A count of 0 means that the locale has a table but no text of its own, so its texts come
    // from Default.
    const Case cases[] = {
        {ELocaleType::DE_DE, 14}, {ELocaleType::ES_ES, 13}, {ELocaleType::FR_FR, 13}, {ELocaleType::JA_JP, 13},
        {ELocaleType::KO_KR, 13}, {ELocaleType::PT_BR, 13}, {ELocaleType::RU_RU, 13}, {ELocaleType::TH_TH, 13},
        {ELocaleType::TR_TR, 16}, {ELocaleType::VI_VN, 16}, {ELocaleType::ZH_CN, 16}, {ELocaleType::ZH_TW, 16},
        {ELocaleType::EN_US, 0},  {ELocaleType::IT_IT, 0},  {ELocaleType::PL_PL, 0},
    };
    for (const auto& c : cases) {
        const auto& texts = table.at(c.locale);
        EXPECT_EQ(texts.size(), c.keys) << static_cast<int>(c.locale);
        EXPECT_FALSE(texts.count("title")) << "the title stays Korvanta";
        for (const auto& [key, text] : texts) {
            // A key that only one locale knew would leave the other locales nothing to fall back
            // to.
            EXPECT_TRUE(table.at(ELocaleType::Default).count(key)) << key;
            EXPECT_FALSE(text.empty()) << key;
        }
        EXPECT_EQ(LoginTexts::Get(c.locale, "title"), "Korvanta");
    }
    // The two Chinese tables hold 16 keys, which is the whole Default set without the title, so
    // this English text is their own entry and not a fallback.
    for (auto locale : {ELocaleType::DE_DE, ELocaleType::ZH_CN, ELocaleType::ZH_TW})
        EXPECT_EQ(LoginTexts::Get(locale, "errMsg/emailNotExist"), "Email not exist.");
    // The two error codes read differently in Chinese but share one text in French.
    for (auto locale : {ELocaleType::ZH_CN, ELocaleType::ZH_TW})
        EXPECT_NE(LoginTexts::Get(locale, "INVALID_PASSWORD"), LoginTexts::Get(locale, "EMAIL_NOT_FOUND"));
    EXPECT_EQ(LoginTexts::Get(ELocaleType::FR_FR, "INVALID_PASSWORD"), LoginTexts::Get(ELocaleType::FR_FR, "EMAIL_NOT_FOUND"));
    EXPECT_EQ(LoginTexts::Get(ELocaleType::Default, kTooMany), "Too many errors, please try again later.");
    EXPECT_EQ(LoginTexts::Get(ELocaleType::Default, "SOMETHING_ELSE"), "SOMETHING_ELSE");
    EXPECT_EQ(LoginTexts::Get(ELocaleType::IT_IT, "signinButtonText"), "Login");
}

TEST(LoginTextsTest, LanguageCodesNameLocales) {
    struct Case {
        const char* lang;
        ELocaleType locale;
    };
    // Case and the choice of dash or underscore don't matter. A bare language such as "de" names
    // no locale and gives Default, not DE_DE.
    const Case cases[] = {{"zh-TW", ELocaleType::ZH_TW}, {"zh_tw", ELocaleType::ZH_TW}, {"ZH_TW", ELocaleType::ZH_TW},
                          {"ja-JP", ELocaleType::JA_JP}, {"de", ELocaleType::Default},    {"pl-PL", ELocaleType::PL_PL},
                          {"", ELocaleType::Default},     {"default", ELocaleType::Default}};
    for (const auto& c : cases) EXPECT_EQ(LoginTexts::LocaleOf(LoginTexts::LangKey(c.lang)), c.locale) << c.lang;
}

// Validate returns normally for good input and otherwise throws std::invalid_argument, whose
// what() is a key for LoginTexts and not a text to show. The email is checked before the password.
TEST(LoginTextsTest, ValidationReportsTheFirstProblemAsATextKey) {
    Engine::Object* holder = Engine::Object::Create("PopupHolder");
    auto* popup = holder->AddComponent<PopupSigninSignup>();
    struct Case {
        const char* email;
        const char* password;
        const char* key;  // nullptr: valid
    };
    // The password limit lies between "12345" and "123456" and counts characters: the five
    // katakana take 15 bytes in UTF-8 and would pass a byte count. An email of blanks is not
    // treated as empty, so it is reported as invalid and not as missing.
    const Case cases[] = {
        {"", "", "errMsg/usernameRequired"},                   // only the first problem
        {"reader@example.org", "", "errMsg/passwordRequired"},
        {"", "secret-1", "errMsg/usernameRequired"},
        {"reader@example", "secret-1", "errMsg/usernameInvalid"},  // no dot after the "@"
        {"read er@example.org", "secret-1", "errMsg/usernameInvalid"},
        {"reader@@example.org", "secret-1", "errMsg/usernameInvalid"},
        {"   ", "secret-1", "errMsg/usernameInvalid"},
        {"reader@example.org", "12345", "errMsg/passwordInvalid"},
        {"reader@example.org", "パスワード", "errMsg/passwordInvalid"},  // five characters, more bytes
        {"reader@example.org", "123456", nullptr},
        {"leser@bücher.example", "123456", nullptr},  // an international domain, mapped first
        {"READER@EXAMPLE.ORG", "123456", nullptr},
    };
    for (const auto& c : cases) {
        try {
            popup->Validate(c.email, c.password);
            // Reached only when nothing was thrown, which is right just for the rows without a
            // key.
            EXPECT_EQ(c.key, nullptr) << c.email << " / " << c.password;
        } catch (const std::invalid_argument& e) {
            ASSERT_NE(c.key, nullptr) << c.email << " / " << c.password << ": " << e.what();
            EXPECT_STREQ(e.what(), c.key) << c.email << " / " << c.password;
        }
    }
    Engine::Destroy(holder);
}

TEST(PopupScalerTest, MatchesHeightOnLandscapeAndSquareScreensWidthOnPortrait) {
    Engine::Object* canvas = Engine::Object::Create("PopupCanvas");
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    auto* popup = canvas->AddComponent<Render::Popup>();
    struct Case {
        int width, height;
        float match;
    };
    // A square counts as landscape, and 1919 x 1920 is portrait by a single pixel, so the two rows
    // pin the border from both sides.
    const Case cases[] = {{1920, 1080, 1}, {1000, 1000, 1}, {1080, 1920, 0}, {1919, 1920, 0}};
    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        // 0.5 is neither of the expected values, so a pass shows that OnResize wrote the value
        // itself and did not keep that of the row before.
        scaler->matchWidthOrHeight = 0.5f;
        popup->OnResize();
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
    }
    // The screen size is shared state, so it is put back for the tests that follow.
    Engine::Screen::Reset();
    Engine::Destroy(canvas);
}

// Runs a small story against the platform double and hands out its sign-in popup, already shown.
// StartShown gives nullptr when the store configuration doesn't arrive in time or there is no
// popup, so callers must check the result before using it.
class PopupTest : public PlayerTest {
protected:
    // A story on the home scene with the settings pointing at the double (whose fixture must answer
// getStoreConfig with a "sign" table); the popup shown in `lang`.
    PopupSigninSignup* StartShown(const TestSupport::PlatformDouble& platform, const std::string& lang) {
        const Json settings = {{"RenderScene", {{"platform", "android"}}},
                               {"Apis", {{"defaultGraphqlUrl", platform.Url()}, {"urls", {platform.Url()}}, {"retryBound", 0}}}};
        // The settings and the bundle are written before Start(), so that the story comes up with
        // the double's address and the two plugins.
        TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump());
        Json game = Game(Json::array({ClickScene("home", 0)}));
        // The "message" plugin is where the tests look for the popup's success texts, which appear
        // outside the popup.
        game["plugins"] = Json::array({{{"id", "message"}, {"type", "stay"}}, {{"id", "language"}, {"type", "stay"}}});
        WriteBundle(game);
        Start();
        Frames(3);
        // The store configuration's arrival runs the sign-in check, which hides the popup here.
        if (!FramesUntil([&] { return CurrentApp()->storeConfig[7].sign != nullptr; })) return nullptr;
        // Shown only after the wait above; a popup displayed earlier would be hidden again by the
        // sign-in check.
        auto* popup = PopupSigninSignup::Singleton();
        if (popup) {
            popup->currentZoScene = CurrentApp()->currentZoScene;
            popup->Display(true, lang);
        }
        return popup;
    }
    void Fill(PopupSigninSignup& popup, const std::string& email, const std::string& password) {
        popup.usernameInput->SetText(email);
        popup.passwordInput->SetText(password);
    }
};

// Follows a failure from the pressed button to the text on the popup, whether it comes from
// validation or from the server, and checks when the reset link appears. A failure leaves the
// popup open so that the user can try again.
TEST_F(PopupTest, FailuresShowLocalizedTextsAndTheResetLink) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // In a list of answers, "when" ties an entry to certain request values and the entry without
    // it takes the rest: "secret-2" gets the long message, any other password INVALID_PASSWORD.
    const Json fixture = {{"operations",
                           {{"getStoreConfig", {{"data", {{"sign", Json::object()}}}}},
                            {"firebaseLogin", Json::array({{{"when", {{"password", "secret-2"}}}, {"error", kTooMany}},
                                                           {{"error", "INVALID_PASSWORD"}}})},
                            {"firebaseSendPasswordResetEmail",
                             Json::array({{{"when", {{"email", "nobody@example.org"}}}, {"error", "EMAIL_NOT_FOUND"}},
                                          {{"data", true}}})}}}};
    TestSupport::PlatformDouble platform(fixture);
    ASSERT_TRUE(platform.Started());
    auto* popup = StartShown(platform, "default");
    ASSERT_NE(popup, nullptr);
    Engine::Object* link = popup->sendResetPasswod.Get();
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(link->ActiveSelf());

    struct Case {
        const char* why;
        const char* email;
        const char* password;
        Engine::UI::Button* button;
        const char* shown;
        bool link;
    };
    // The rows share one popup and run in order. The link must stay hidden through the first two
    // and appear with the wrong password; the reset row therefore starts after it was shown.
    const Case cases[] = {
        {"validation, no request", "", "", popup->signinButton.Get(), "Email must not be empty.", false},
        {"too many attempts", "reader@example.org", "secret-2", popup->signinButton.Get(),
         "Too many errors, please try again later.", false},
        {"a wrong password", "reader@example.org", "secret-3", popup->signinButton.Get(),
         "Fail to login. Invalid account or wrong password.", true},
        {"a reset mail for no account", "nobody@example.org", "", popup->sendResetPasswodButton.Get(),
         "Email not exist.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Fill(*popup, c.email, c.password);
        // The dots mark a text not yet replaced. The wait below also passes over an empty text, so
        // clearing the old message is not taken for the answer.
        popup->errorMsg->SetText("...");
        c.button->Press();
        EXPECT_TRUE(FramesUntil([&] { return popup->ErrorText() != "..." && popup->ErrorText() != ""; }));
        EXPECT_EQ(popup->ErrorText(), c.shown);
        EXPECT_EQ(link->ActiveSelf(), c.link);
        EXPECT_TRUE(popup->isActive);
    }
    // Only the two rows with a password reach firebaseLogin: the empty form is stopped by
    // validation, and the reset mail has an operation of its own.
    EXPECT_EQ(platform.RequestsFor("firebaseLogin").size(), 2u);

    // A reset mail that goes out: the popup stays, the story's message plugin shows the text.
    Fill(*popup, "reader@example.org", "");
    // The password is left empty on purpose, as a reset needs only the email.
    popup->sendResetPasswodButton->Press();
    EXPECT_TRUE(FramesUntil([&] { return CurrentApp()->FindPluginByUuid("message") != nullptr; }));
    EXPECT_TRUE(popup->isActive);
    // The last row left "Email not exist." here, so an empty text shows that the old error was
    // cleared.
    EXPECT_EQ(popup->ErrorText(), "");
    auto message = CurrentApp()->FindPluginByUuid("message");
    ASSERT_TRUE(message);
    EXPECT_EQ((*message->model->Parameters)["message"], popup->sendResetPasswordSuccessMsg);
    EXPECT_EQ(message->model->Job._sortOrder, 32767);
}

// Follows a successful sign-up: the user and token are stored, the popup closes, the play time is
// recorded under the new token, and the success text appears in the popup's language.
TEST_F(PopupTest, ASignUpStoresTheUserRecordsPlayTimeAndCloses) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    // "firebase" is null here and an object in the next test; in both the stored user must equal
    // the server's answer as a whole.
    const Json user = {{"uuid", "u-9"}, {"token", "tk-9"}, {"email", "new@example.org"}, {"email_verified", true}, {"firebase", nullptr}};
    TestSupport::PlatformDouble platform(Json{{"operations",
                                              {{"getStoreConfig", {{"data", {{"sign", Json::object()}}}}},
                                               {"firebaseSignin", {{"data", user}}},
                                               {"addStorePlayTime", {{"data", {{"uuid", "pt-9"}}}}}}}});
    ASSERT_TRUE(platform.Started());
    auto* popup = StartShown(platform, "zh-TW");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->signupButtonText->text, "註冊");
    EXPECT_EQ(popup->title->text, "Korvanta");

    Fill(*popup, "new@example.org", "secret-9");
    popup->signupButton->Press();
    // The closing popup is the sign that the answer has been handled, so the stored credentials
    // are read only after it.
    EXPECT_TRUE(FramesUntil([&] { return !popup->isActive; }));
    EXPECT_EQ(Json::parse(Engine::Credentials::Get("user")), user);
    EXPECT_EQ(Engine::Credentials::Get("token"), "tk-9");
    // The play time is a request of its own and may finish after the popup has closed, so it gets
    // a separate wait.
    EXPECT_TRUE(FramesUntil([&] { return Engine::Preferences::GetString("StorePlayTimeUUID") == "pt-9"; }));
    ASSERT_EQ(platform.RequestsFor("addStorePlayTime").size(), 1u);
    // The token that the sign-up just returned must already be in use for this request.
    EXPECT_EQ(TestSupport::PlatformDouble::Header(platform.RequestsFor("addStorePlayTime")[0], "Authorization"),
              "Bearer tk-9");
    auto message = CurrentApp()->FindPluginByUuid("message");
    ASSERT_TRUE(message) << "the sign-up success text";
    EXPECT_EQ((*message->model->Parameters)["message"], LoginTexts::Get(ELocaleType::ZH_TW, "signupSuccessMsg"));
    // The popup is shown in zh-TW, yet the request carries "en": the language sent is not the one
    // displayed.
    EXPECT_EQ(platform.RequestsFor("firebaseSignin")[0]["body"]["variables"]["lang"], "en");
}

// The popup may close, hide or be destroyed while its request is under way. The user, the token
// and the play time must still be recorded, while the steps that touch the popup or show its
// message are left out. The 600 ms delay keeps the answer back until the popup has gone.
TEST_F(PopupTest, ASignInOrSignUpFinishesWhenThePopupGoesMidRequest) {
    KORV_REQUIRE_PLATFORM_DOUBLE();
    const Json user = {{"uuid", "u-5"}, {"token", "tk-5"}, {"email", "slow@example.org"}, {"email_verified", true},
                       {"firebase", {{"refreshToken", "rt-5"}}}};
    TestSupport::PlatformDouble platform(Json{{"operations",
                                              {{"getStoreConfig", {{"data", {{"sign", Json::object()}}}}},
                                               {"firebaseLogin", {{"delayMs", 600}, {"data", user}}},
                                               {"firebaseSignin", {{"delayMs", 600}, {"data", user}}},
                                               {"addStorePlayTime", {{"data", {{"uuid", "pt-5"}}}}}}}});
    ASSERT_TRUE(platform.Started());
    auto* popup = StartShown(platform, "default");
    ASSERT_NE(popup, nullptr);
    // Turns null once the popup is destroyed, where the plain pointer would dangle, so the loop
    // reaches the popup through it.
    Engine::Ref<PopupSigninSignup> ref(popup);

    struct Case {
        const char* why;
        bool signUp;
        std::function<void(PopupSigninSignup&)> leave;
    };
    // The row that destroys the popup has to stay last, because the loop needs a living popup at
    // the start of each round.
    const Case cases[] = {
        {"sign-in, closed by its button", false, [](PopupSigninSignup& p) { p.closeButton->Press(); }},
        {"sign-up, hidden by the sign-in check", true, [](PopupSigninSignup& p) { p.Display(false, "en"); }},
        {"sign-in, destroyed with its object", false, [](PopupSigninSignup& p) { Engine::Destroy(p.GetObject()); }},
    };
    // The double keeps the requests of earlier rounds, so each round expects exactly one more than
    // this count.
    std::size_t plays = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PopupSigninSignup* p = ref.Get();
        ASSERT_NE(p, nullptr);
        p->Display(true, "default");
        // Without these deletions the credentials of the round before would end the wait below at
        // once and prove nothing.
        Engine::Credentials::Delete("user");
        Engine::Credentials::Delete("token");
        Fill(*p, "slow@example.org", "secret-5");
        // Emptied first, so that the empty text checked at the end shows that the late answer
        // wrote nothing into the popup.
        p->errorMsg->SetText("");
        (c.signUp ? p->signupButton : p->signinButton)->Press();
        // Gives the request time to start before the popup goes, but far less than the delay of
        // its answer.
        Frames(2);
        c.leave(*p);
        // Waits for the stored user and not for the popup, which is already closed or gone and
        // can't tell when the answer came.
        EXPECT_TRUE(FramesUntil([&] { return !Engine::Credentials::Get("user").empty(); }));
        EXPECT_EQ(Json::parse(Engine::Credentials::Get("user")), user);
        EXPECT_EQ(Engine::Credentials::Get("token"), "tk-5");
        EXPECT_TRUE(FramesUntil([&] { return platform.RequestsFor("addStorePlayTime").size() == plays + 1; }));
        plays = platform.RequestsFor("addStorePlayTime").size();
        if (PopupSigninSignup* still = ref.Get()) {
            EXPECT_FALSE(still->isActive) << "a closed popup stays closed";
            EXPECT_EQ(still->ErrorText(), "");
        }
        EXPECT_FALSE(CurrentApp()->FindPluginByUuid("message")) << "the popup's own steps are skipped";
    }
    EXPECT_EQ(ref.Get(), nullptr);
}

// A shown loading popup bounces in rounds, each starting with a hidden wait. The test hides it
// within such a wait, where a step still pending could bring it back.
TEST_F(PopupTest, TheLoadingPopupStaysHiddenOnceHidden) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    auto* loading = Render::PopupLoading::Singleton();
    ASSERT_NE(loading, nullptr);
    ASSERT_EQ(loading->squares.size(), 3u);
    EXPECT_FALSE(loading->GetObject()->ActiveSelf()) << "hidden when the story starts";

    loading->Display(true);
    EXPECT_FALSE(loading->GetObject()->ActiveSelf()) << "a bounce starts hidden";
    Frames(5);
    EXPECT_TRUE(loading->GetObject()->ActiveSelf());
    EXPECT_GT(Engine::TweenManager::Default().Count(), 0u);

    // Hidden again during the next bounce's 0.1 s wait: it stays hidden, its tweens are gone.
    Frames(28);
    // This comes 5 + 28 = 33 frames after Display(true). The counts place the call inside the
    // wait, so they must be adjusted when the timing of the bounce changes.
    loading->Display(false);
    // More frames than the 33 that led here, so a bounce still waiting would have had time to show
    // the popup again.
    Frames(40);
    EXPECT_FALSE(loading->GetObject()->ActiveSelf());
    // KillAll returns how many tweens it ended for its target, so 0 means that Display(false) had
    // already removed them.
    for (auto& square : loading->squares)
        EXPECT_EQ(Engine::TweenManager::Default().KillAll(square.Get()), 0) << "no tween left on a square";
}

// The tip must be found from the ring's own object and not by a place in the scene, so the ring is
// moved to another parent before its first use here.
TEST_F(PopupTest, TheRingFindsItsOwnTip) {
    WriteBundle(Game(Json::array({ClickScene("home", 0)})));
    Start();
    Render::LoadingCycle* ring = Render::LoadingCycle::Singleton();
    ASSERT_NE(ring, nullptr);
    // Moved away from where it was made, the ring still sets its own tip.
    Engine::Object* elsewhere = Engine::Object::Create("Elsewhere");
    ring->GetObject()->SetParent(elsewhere);
    // One call sets both the filled part of the ring and the tip's text and font for the language,
    // and all three are checked below.
    ring->SetFill(0.5f, "ja-JP");
    ASSERT_TRUE(ring->tip);
    // The tip has to be a direct child of the ring, which also proves that it is not one left at
    // the old place.
    EXPECT_EQ(ring->tip->GetObject()->Parent(), ring->GetObject());
    EXPECT_EQ(ring->tip->text, "長押しで早送り");
    EXPECT_EQ(ring->tip->fontName, "NotoSansCJKjp-Medium");
    ASSERT_TRUE(ring->UImg_Mask);
    EXPECT_EQ(ring->UImg_Mask->sprite, Render::LoadingCycle::RingSprite()) << "a ring picture, not a square";
    EXPECT_FLOAT_EQ(ring->UImg_Mask->fillAmount, 0.5f);
}

}  // namespace
}  // namespace PlayerTests
