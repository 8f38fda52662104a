/*
 * Runs the whole program headless with command-line arguments and checks that the page a component
 * loads ends up in the log file named by --webview-log. The component is named in a scene file, so
 * the test passes through argument parsing, component registration, scene loading and the frame
 * loop.
 */
#include <gtest/gtest.h>

#include "Engine/Runtime/MainLoop.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/UISystem.h"
#include "Engine/UI/WebView.h"
#include "tests/support/TestSupport.h"

namespace {

// Shows a page in the web view of its object when it starts.
class ShowPage : public Engine::Component {
public:
    // Needs a WebView on the same object, which the scene in the test provides.
    void Start() override {
        auto* view = GetComponent<Engine::UI::WebView>();
        view->Load("https://pay.test/?data=abc");
        view->Show();
    }
};

TEST(WebViewLog, TheCommandLineRecorderTakesThePagesOfARun) {
    TestSupport::TempDir content, data;
    TestSupport::WriteFile(content.Path() / "scenes" / "Web.json",
                           R"({"objects": [{"name": "WebView", "components": [{"type": "WebView"}, {"type": "ShowPage"}]}]})");
    std::string log = (data.Path() / "webview.log").string();
    std::vector<std::string> args = {"p", "--headless", "--fixed-step", "10", "--seconds", "0.05", "--content-dir",
                                     content.Str(), "--data-dir", (data.Path() / "d").string(), "--webview-log", log};
    std::vector<const char*> argv;
    // The pointers refer to the strings in args, so args must not change from here on.
    for (auto& a : args) argv.push_back(a.c_str());
    Engine::ProgramInfo info;
    info.name = "p";
    info.startScene = "Web";
    // Both registrations have to be in place before the start scene is read, since it names both
    // types.
    info.install = [] {
        Engine::UI::UISystem::RegisterComponents();
        Engine::ComponentRegistry::Register<ShowPage>("ShowPage");
    };
    // Steps of 10 ms over 0.05 s give about five frames, enough for Start to run.
    EXPECT_EQ(Engine::RunProgram(static_cast<int>(argv.size()), argv.data(), info), 0);
    Engine::ComponentRegistry::Unregister("ShowPage");
    EXPECT_EQ(TestSupport::ReadFile(log), "https://pay.test/?data=abc\n");
}

}  // namespace
