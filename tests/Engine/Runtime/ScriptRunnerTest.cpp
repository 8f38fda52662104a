/*
 * Checks the parsing of scripts made of JSON lines and their playback into the engine's input
 * state. The playback tests share a fixture that resets the static input, screen, hook and
 * application state around each test, builds a runner from text with Make and plays single frames
 * with Step. The times passed to Step decide which commands fall due. Results are read back
 * through Input, the hooks and the captured console, and Finished tells whether the runner has
 * anything left to do.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Runtime/ScriptRunner.h"
#include "tests/support/TestSupport.h"

namespace {

using Engine::Input;
using Engine::ScriptRunner;

TEST(ScriptRunnerTest, ParseRefusesLinesThatAreNotCommands) {
    struct Case {
        const char* text;
        const char* error;
    };
    for (Case c : {Case{"{\"at\":1}", "line 1: needs a text \"do\""}, Case{"\n\nnot json", "line 3: not a JSON object"},
                   Case{R"({"do":"fly"})", "unknown command 'fly'"},
                   Case{R"({"at":-5,"do":"quit"})", "\"at\" must be a number of milliseconds"},
                   Case{R"({"do":"click","x":3})", "\"click\" needs numbers \"x\" and \"y\" or a text \"target\""},
                   Case{R"({"do":"key","key":"hyper"})", "unknown key 'hyper'"},
                   Case{R"({"do":"dump"})", "\"dump\" needs a text \"file\""},
                   Case{R"({"do":"drag","x":1,"y":1,"toX":2,"toY":2,"frames":0})", "\"frames\" must be"}}) {
        auto parsed = ScriptRunner::Parse(c.text);
        EXPECT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.Error().find(c.error), std::string::npos) << parsed.Error();
    }
    auto parsed = ScriptRunner::Parse("{\"at\":500,\"do\":\"quit\"}\r\n\n{\"do\":\"pause\"}\n");
    ASSERT_TRUE(parsed) << parsed.Error();
    const auto& out = *parsed;
    // The text has three lines but two commands: the blank line is skipped, and the carriage
    // return after the first command does no harm.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].action, "pause");  // in time order
    EXPECT_EQ(out[1].line, 1);
}

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Engine::Screen::Reset();
        // The height matters to the checks: scripts measure y from the top, Input from the bottom,
        // so a script y of 50 becomes 500 - 50 = 450.
        Engine::Screen::SetSize(1000, 500);
        Engine::FrameHooks::Clear();
        Engine::Application::Reset();
    }
    // The same reset runs after a test, because some hooks hold references to locals of the test
    // that set them.
    void TearDown() override { SetUp(); }

    ScriptRunner Make(const std::string& text) {
        auto parsed = ScriptRunner::Parse(text);
        EXPECT_TRUE(parsed) << parsed.Error();
        // A failed parse is reported above but doesn't end the test; the runner then starts with
        // an empty list of commands.
        return ScriptRunner(std::move(parsed).ValueOr({}));
    }
    // One frame: due commands at `ms`, then the input state.
    static void Step(ScriptRunner& r, double ms) {
        // The order matters: the commands post their input first, and BeginFrame then turns it
        // into the state that the checks read.
        r.RunDue(ms);
        Input::BeginFrame();
    }
};

TEST_F(ScriptRunTest, ClickPressesAtTheTopLeftPointAndReleasesNextFrame) {
    auto r = Make(R"({"at":20,"do":"click","x":100,"y":50})");
    // At 10 ms the click, due at 20, is still waiting.
    Step(r, 10);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Step(r, 20);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{100, 450}));  // bottom-left origin
    // One click command spans two frames. The release has no line of its own in the script, and
    // once it is delivered the runner has nothing left.
    Step(r, 30);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(r.Finished());
}

TEST_F(ScriptRunTest, TargetsKeysTypingAndDrags) {
    // The hook answers with a point measured from the top left, like the x and y of a script:
    // {500, 100} arrives as mouse position {500, 400}. An empty result stands for a target that
    // can't be found.
    Engine::FrameHooks::SetFindTargetHook([](const std::string& name) -> std::optional<Engine::Vector2> {
        if (name == "OkButton") return Engine::Vector2{500, 100};
        return std::nullopt;
    });
    TestSupport::ConsoleCapture console;
    auto r = Make(R"({"at":0,"do":"down","target":"OkButton"}
{"at":0,"do":"click","target":"Ghost"}
{"at":10,"do":"up","target":"OkButton"}
{"at":10,"do":"key","key":"escape"}
{"at":20,"do":"type","text":"DEBUG"}
{"at":30,"do":"drag","x":0,"y":500,"toX":100,"toY":400,"frames":2})");
    Step(r, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{500, 400}));
    // A target that isn't found costs only its own command; the later lines of the script still
    // run.
    EXPECT_TRUE(console.Contains("script line 2: no visible object named 'Ghost'"));
    Step(r, 10);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyDown(Engine::KeyCode::Escape));
    Step(r, 20);
    EXPECT_TRUE(Input::GetKeyUp(Engine::KeyCode::Escape));
    EXPECT_EQ(Input::InputString(), "DEBUG");
    std::string keys;
    // Typed text arrives in two forms, as the input string and as key events. Key-down events
    // without a key code are left out, so that each letter is collected once.
    for (auto& e : Input::FrameEvents())
        if (e.type == Engine::GuiEventType::KeyDown && e.keyCode != Engine::KeyCode::None) keys += Engine::KeyName(e.keyCode);
    EXPECT_EQ(keys, "DEBUG");
    // A drag over 2 frames takes four steps. It presses at the start, where (0, 500) flips to {0,
    // 0}, moves half way to {50, 50}, reaches the end at {100, 100}, and releases one frame later.
    // The button stays down in between.
    Step(r, 30);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{0, 0}));
    Step(r, 40);
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{50, 50}));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Step(r, 50);
    EXPECT_EQ(Input::MousePosition(), (Engine::Vector2{100, 100}));
    Step(r, 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(r.Finished());
}

TEST_F(ScriptRunTest, CapturesGoThroughTheHooksOrLogAnError) {
    TestSupport::ConsoleCapture console;
    auto r = Make(R"({"do":"dump","file":"tree.json"}
{"do":"screenshot","file":"shot.png"}
{"do":"offline"})");
    // Commands without a time are due at 0, so one call runs all three. BeginFrame isn't needed,
    // as nothing here is read from the input state.
    r.RunDue(0);
    EXPECT_TRUE(console.Contains("script line 1: \"dump\" needs the UI's dump hook, none is registered"));
    EXPECT_TRUE(console.Contains("script line 2: \"screenshot\" needs the UI's screenshot hook"));
    EXPECT_EQ(Engine::Application::InternetReachability(), Engine::NetworkReachability::NotReachable);

    std::vector<std::string> files;
    Engine::FrameHooks::SetDumpHook([&](const std::string& f) {
        files.push_back(f);
        return true;
    });
    // A hook reports failure by returning false, which the runner turns into an error line with
    // the script line and the file name.
    Engine::FrameHooks::SetScreenshotHook([&](const std::string&) { return false; });
    console.Clear();
    auto again = Make(R"({"do":"dump","file":"tree.json"}
{"do":"screenshot","file":"shot.png"})");
    again.RunDue(0);
    EXPECT_EQ(files, std::vector<std::string>{"tree.json"});
    EXPECT_TRUE(console.Contains("script line 2: screenshot to shot.png failed"));
}

}  // namespace
