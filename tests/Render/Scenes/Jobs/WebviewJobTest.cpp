/*
 * Checks the address a webview job opens. The WebviewUrl tests call the static helpers of
 * ZoWebviewJob directly, one for replacing the tracking parameters and one for splitting a query.
 * The last test runs whole job records and reads the browser log, which shows the final address
 * and that refused ones never got there.
 */
#include "Engine/Core/Application.h"
#include "Render/Models/I18n.h"
#include "Render/Scenes/Jobs/WebviewJob/ZoWebviewJob.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

using Webview = JobKindsTest;

TEST(WebviewUrl, UtmParametersAreReplacedAndTheQueryIsEncodedAgain) {
    struct Case {
        const char* url;
        const char* opened;
    };
    // Old tracking parameters are dropped whatever their case, and the new pair goes after those
    // that remain. Joined values keep the place and spelling of the first name, as with tag and
    // TAG. A "%" that starts no valid escape is taken as plain text, so "50%" becomes "50%25".
    const Case cases[] = {
        {"https://a.example/p", "https://a.example/p?utm_source=S&utm_medium=M"},
        {"https://a.example/p?utm_source=x&a=1", "https://a.example/p?a=1&utm_source=S&utm_medium=M"},
        {"https://a.example/p?UTM_Medium=x&b=2&Utm_Source=y", "https://a.example/p?b=2&utm_source=S&utm_medium=M"},
        // Several values of one name (names compare without case) are joined with ",".
        {"https://a.example/p?tag=a&x=1&TAG=b", "https://a.example/p?tag=a,b&x=1&utm_source=S&utm_medium=M"},
        // Decoded, then encoded again: a decoded "&" or "=" cannot make new parameters.
        {"https://a.example/p?q=a%26b%3Dc+d&n%C3%A9=%E2%82%AC", "https://a.example/p?q=a%26b%3Dc%20d&n%C3%A9=%E2%82%AC&utm_source=S&utm_medium=M"},
        {"https://a.example/p?q=50%&flag", "https://a.example/p?q=50%25&flag&utm_source=S&utm_medium=M"},
        // The query starts at the last "?" with text after it; a fragment stays at the end.
        {"https://a.example/p?r=https://b.example/?x=1", "https://a.example/p?r=https://b.example/?x=1&utm_source=S&utm_medium=M"},
        {"https://a.example/p?", "https://a.example/p?utm_source=S&utm_medium=M"},
        {"https://a.example/p?a=1#top", "https://a.example/p?a=1&utm_source=S&utm_medium=M#top"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoWebviewJob::WithUtm(c.url, "S", "M"), c.opened) << c.url;
}

TEST(WebviewUrl, ParseQueryStringDecodesNamesAndValuesInOrder) {
    ZoWebviewJob::QueryParameters q;
    // Six parts give five entries, because the second "a" adds its value to the first entry. "=v"
    // has an empty name, which differs from the missing name of "lone", and "c=" has one empty
    // value, not none.
    ZoWebviewJob::ParseQueryString("?a=1&b=x%20y&a=2&lone&=v&c=", q);
    const auto& e = q.Entries();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].name, "a");
    EXPECT_EQ(e[0].values, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(e[1].values, std::vector<std::string>{"x y"});
    EXPECT_FALSE(e[2].name);  // a part without "=" has no name
    EXPECT_EQ(e[2].values, std::vector<std::string>{"lone"});
    EXPECT_EQ(e[3].name, "");
    EXPECT_EQ(e[4].name, "c");
    EXPECT_EQ(e[4].values, std::vector<std::string>{""});
}

TEST_F(Webview, OpensTheTranslatedAddressThroughTheBrowserServiceOnly) {
    TestSupport::TempDir dir;
    const auto log = dir.Path() / "browser.log";
    Engine::Application::SetBrowserLogPath(log.string());
    App::platform = "shop";
    App::storeId = 42;
    I18n::SetConfig(MakeList<I18nConfig>());
    I18n::SetLocale("fr");
    auto scene = Staged(R"({"uuid": "S"})");

    EXPECT_TRUE(Run(scene.get(), R"({"type": "webview", "openURL": "https://a.example/en?utm_source=old",
        "t": [{"key": "openURL", "lang": "fr", "value": "https://a.example/fr?utm_source=old"}]})"));
    // A refused address does not fail the job: the run completes and nothing is opened.
    for (const char* refused : {"javascript:alert(1)", "file:///etc/passwd", " "})
        EXPECT_TRUE(Run(scene.get(), std::string(R"({"type": "webview", "openURL": ")") + refused + R"("})"));
    // The log path and the locale are process-wide, so they are reset before the checks.
    Engine::Application::SetBrowserLogPath("");
    I18n::locale.clear();
    I18n::Destroy();

    // The whole file is compared, so exactly one address was opened. It is the French one, with
    // the old source replaced by values built from App::platform, the platform name and
    // App::storeId.
    EXPECT_EQ(TestSupport::ReadFile(log),
              "https://a.example/fr?utm_source=app_platform_shop&utm_medium=" + Engine::Application::Platform() + "_42\n");
    EXPECT_TRUE(console.Contains("Refused to open a non-web address in the browser"));
}

}  // namespace
}  // namespace JobTests
