/*
 * Takes a web view through loading, showing, hiding and cancelling, and judges it by the addresses
 * it writes to a log in a temporary directory, so no real page is needed. The log path is static
 * state shared between views, so the fixture sets it on entry and clears it on exit. Cancelling
 * goes through simulated clicks that the event system hands to the overlay's button.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/WebView.h"
#include "tests/Engine/UI/UITestScene.h"
#include "tests/support/TestSupport.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A web view whose overlay holds a cancel button filling the screen.
struct Fixture {
    // Members are built in this order, so the engine is reset and a scene is active before the
    // objects below are created.
    UITest::Scene scene{800, 600};
    TestSupport::TempDir dir;
    std::string log = (dir.Path() / "webview.log").string();
    Object* canvas = UITest::Scene::Canvas("c");
    Object* viewObj = Object::Create("WebView", canvas);
    Object* overlay = UITest::Scene::Box(canvas, "WaitingOverlay", 0, 0, 800, 600);
    WebView* view = viewObj->AddComponent<WebView>();

    Fixture() {
        view->overlay = overlay;
        view->cancelButton = overlay->AddComponent<Button>();
        WebView::SetLogPath(log);
    }
    // Runs before the members are destroyed, so the path is cleared while the temporary directory
    // still exists.
    ~Fixture() { WebView::SetLogPath(""); }
    // A log that does not exist yet reads as empty, which lets a test check that nothing was
    // opened.
    std::string Recorded() { return std::filesystem::exists(log) ? TestSupport::ReadFile(log) : ""; }
};

}  // namespace

TEST(WebView, RecordsEachPageOpenedWhileShownAndWaitsOnTheOverlay) {
    Fixture f;
    TestSupport::ConsoleCapture console;
    f.view->Load("https://pay.test/?data=c2VjcmV0");
    EXPECT_EQ(f.Recorded(), "") << "loading alone opens nothing";
    f.view->Show();
    EXPECT_TRUE(f.view->IsShowing());
    EXPECT_TRUE(f.overlay->ActiveSelf());
    f.view->Show();  // already shown
    // Loading while shown opens the page at once: this is the second line of the log, and the
    // repeated Show adds none.
    f.view->Load("https://pay.test/two");
    f.view->Hide();
    EXPECT_FALSE(f.overlay->ActiveSelf());
    f.view->Show();  // shown again: the page opens again
    EXPECT_EQ(f.Recorded(), "https://pay.test/?data=c2VjcmV0\nhttps://pay.test/two\nhttps://pay.test/two\n");

    // Other schemes are refused without naming the address; the view hides.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a.test/ b"}) {
        // The third address has an accepted scheme but contains a space, so the scheme alone is
        // not enough.
        f.view->Load(bad);
        EXPECT_FALSE(f.view->IsShowing()) << bad;
        f.view->Show();
        EXPECT_FALSE(f.view->IsShowing()) << bad;
        EXPECT_FALSE(f.overlay->ActiveSelf()) << bad;
    }
    EXPECT_EQ(f.Recorded(), "https://pay.test/?data=c2VjcmV0\nhttps://pay.test/two\nhttps://pay.test/two\n");
    ASSERT_TRUE(console.Contains("Refused to open a non-web address in the web view"));
    for (const auto& line : console.Lines()) EXPECT_EQ(line.find("c2VjcmV0"), std::string::npos) << line;
    Json dump;
    f.view->WriteDumpFields(dump);
    // The flag for a loaded page stays true after the refusals, so it does not tell whether the
    // view can be shown.
    EXPECT_EQ(dump, (Json{{"showing", false}, {"loaded", true}}));
}

TEST(WebView, CancelAsksTheListenerWhetherToClose) {
    Fixture f;
    std::vector<std::string> asked;
    f.view->Load("https://pay.test/a");
    f.view->Show();
    // The listener hides the view itself and keeps it.
    f.view->onShouldClose = [&] {
        asked.push_back("asked");
        f.view->Hide();
        // False keeps the view from closing itself, so the page outlives the Hide above and can be
        // shown again.
        return false;
    };
    f.scene.Click(400, 300);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_FALSE(f.view->IsShowing());
    EXPECT_TRUE(f.view->HasPage());
    // Without a listener the view closes and drops its page.
    f.view->onShouldClose = nullptr;
    f.view->Show();
    f.scene.Click(400, 300);
    EXPECT_FALSE(f.view->IsShowing());
    EXPECT_FALSE(f.view->HasPage());
    f.view->Show();
    EXPECT_FALSE(f.view->IsShowing()) << "no page to show";
}

TEST(WebView, WithoutARecorderOpensThroughTheBrowserService) {
    Fixture f;
    WebView::SetLogPath("");
    std::string browserLog = (f.dir.Path() / "browser.log").string();
    Application::SetBrowserLogPath(browserLog);
    f.view->Load("https://pay.test/b");
    f.view->Show();
    // This path is static as well, so it is cleared as soon as the page has been opened.
    Application::SetBrowserLogPath("");
    EXPECT_TRUE(f.view->IsShowing());
    EXPECT_EQ(TestSupport::ReadFile(browserLog), "https://pay.test/b\n");
}
