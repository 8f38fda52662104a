/*
 * Runs the whole program headless through RunProgram and checks what a scene's component and the
 * frame hooks see, and in which frame. Most of the runs happen inside the test process, so the
 * engine's registries and the probe's static log are shared between tests and are set up again for
 * each one. Fixed time steps make the frame numbers exact. The signal test uses forked children
 * instead, since one of them has to die.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Object.h"
#include "tests/support/TestSupport.h"

namespace {

// The host component of the test scene: records its callbacks with the frame they ran in.
class HostProbe : public Engine::Component {
public:
    // The engine builds the component from the type name in Host.json, so the tests hold no
    // pointer to it. Static storage also lets the log outlive the component, so OnDestroy can
    // still be read after the run.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    // Kept apart from Log(), which would otherwise gain an entry in each frame and break the exact
    // comparison of callbacks.
    static int& Updates() {
        static int n = 0;
        return n;
    }
    void Awake() override { Log().push_back("Awake"); }
    void OnEnable() override { Log().push_back("OnEnable"); }
    void Start() override { Log().push_back("Start"); }
    void Update() override {
        Updates()++;
        if (Engine::Input::GetMouseButtonDown(0)) {
            // Script clicks count y from the top, MousePosition from the bottom: y 1070 on a
            // screen 1080 high is logged as 10.
            auto p = Engine::Input::MousePosition();
            Log().push_back("click " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) + " at " +
                            std::to_string(Engine::Time::FrameCount()));
        }
    }
    void OnApplicationPause(bool paused) override {
        Log().push_back(std::string(paused ? "Pause" : "Resume") + " at " + std::to_string(Engine::Time::FrameCount()));
    }
    void OnApplicationQuit() override { Log().push_back("Quit at " + std::to_string(Engine::Time::FrameCount())); }
    void OnDisable() override { Log().push_back("OnDisable"); }
    void OnDestroy() override { Log().push_back("OnDestroy"); }
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentRegistry::Register<HostProbe>("HostProbe");
        TestSupport::WriteFile(content_.Path() / "scenes" / "Host.json",
                               R"({"objects": [{"name": "Host", "components": [{"type": "HostProbe"}]}]})");
        HostProbe::Log().clear();
        HostProbe::Updates() = 0;
    }
    void TearDown() override { Engine::ComponentRegistry::Unregister("HostProbe"); }

    int Run(std::vector<std::string> extra, std::string startScene = "Host") {
        std::vector<std::string> args = {"test-program", "--headless", "--content-dir", content_.Str(),
                                         "--data-dir", (data_.Path() / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<const char*> argv;
        // argv points into the strings of args, so args must not change from here until RunProgram
        // returns.
        for (auto& a : args) argv.push_back(a.c_str());
        Engine::ProgramInfo info;
        info.name = "test-program";
        info.startScene = startScene;
        info.install = [this] { installed_ = true; };
        return Engine::RunProgram(static_cast<int>(argv.size()), argv.data(), info);
    }
    // Each call overwrites the same script.jsonl, so only the latest script exists at a time.
    std::string Script(const std::string& text) {
        auto p = data_.Path() / "script.jsonl";
        TestSupport::WriteFile(p, text);
        return p.string();
    }

    TestSupport::TempDir content_, data_;
    bool installed_ = false;
};

TEST_F(ProgramTest, ScriptedPauseResumeAndQuitReachTheHostInOrder) {
    auto log = (data_.Path() / "run.log").string();
    // An entry fires in the first frame whose time reaches it: 6 x 33 = 198 misses 200, so resume
    // waits for frame 7 (231 ms). Script time goes on during the pause, or resume would never come
    // due. The entry at 900 lies after the quit and must leave no trace in the log.
    int code = Run({"--fixed-step", "33", "--log", log, "--screen", "1920x1080", "--script",
                    Script(R"({"at":100,"do":"pause"}
{"at":200,"do":"resume"}
{"at":250,"do":"click","x":10,"y":1070}
{"at":300,"do":"quit"}
{"at":900,"do":"pause"})")});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(installed_);
    // 33 ms frames: "at" 100 is due in frame 4 (132 ms), 200 in frame 7, 250 in frame 8, 300 in frame 10.
    EXPECT_EQ(HostProbe::Log(), (std::vector<std::string>{"Awake", "OnEnable", "Start", "Pause at 4", "Resume at 7",
                                                          "click 10,10 at 8", "Quit at 10", "OnDisable",
                                                          "OnDestroy"}));
    EXPECT_TRUE(Engine::Files::DirectoryExists((data_.Path() / "data").string()));
    EXPECT_EQ(Engine::Application::IsQuitRequested(), false);  // the engine is reset for the next run
}

TEST_F(ProgramTest, SecondsEndTheRunAsAQuit) {
    EXPECT_EQ(Run({"--fixed-step", "33", "--seconds", "1"}), 0);
    EXPECT_EQ(HostProbe::Updates(), 31);  // 31 x 33 ms is the first frame at or past 1 s
    // The log ends with Quit, OnDisable, OnDestroy, so Quit is third from last. With fewer than
    // three entries the unsigned index below would wrap around.
    ASSERT_GE(HostProbe::Log().size(), 3u);
    EXPECT_EQ(HostProbe::Log()[HostProbe::Log().size() - 3], "Quit at 31");
}

TEST_F(ProgramTest, StartFailuresAndBadInputGiveTheirExitCodes) {
    TestSupport::ConsoleCapture console;
    EXPECT_EQ(Run({"--bogus"}), 2);
    // Has to follow the first run directly: installed_ isn't reset between runs of one test, and a
    // refused option must end the program before install is called.
    EXPECT_FALSE(installed_);
    EXPECT_EQ(Run({"--script", (data_.Path() / "missing.jsonl").string()}), 2);
    EXPECT_EQ(Run({"--script", Script("{\"do\":\"jump\"}")}), 2);
    EXPECT_TRUE(console.Contains("line 1: unknown command 'jump'"));
    EXPECT_EQ(Run({"--fixed-step", "10", "--seconds", "0.1"}, "NoSuchScene"), 1);
    EXPECT_TRUE(console.Contains("the start scene 'NoSuchScene' couldn't be loaded"));
}

TEST_F(ProgramTest, HooksRunInFrameOrder) {
    std::vector<std::string> order;
    struct Probe : Engine::Component {
        std::vector<std::string>* order;
        void Update() override { order->push_back("update"); }
        void LateUpdate() override { order->push_back("late"); }
        void OnGUI(const Engine::GuiEvent& e) override {
            if (e.type == Engine::GuiEventType::Repaint) order->push_back("gui");
        }
    };
    // 0.01 s at 10 ms a step is a single frame, so each hook leaves one entry and the order can be
    // compared as a whole.
    std::vector<std::string> args = {"p", "--headless", "--fixed-step", "10", "--seconds", "0.01", "--content-dir",
                                     content_.Str(), "--data-dir", (data_.Path() / "d").string()};
    std::vector<const char*> argv;
    for (auto& a : args) argv.push_back(a.c_str());
    Engine::ProgramInfo info;
    info.name = "p";
    info.startScene = "Host";
    info.install = [&] {
        using Engine::FramePhase;
        using Engine::FrameHooks;
        // The hooks are added out of their running order on purpose, so the result can come only
        // from the phases.
        FrameHooks::Add(FramePhase::Render, [&] { order.push_back("render"); });
        FrameHooks::Add(FramePhase::LateUpdate, [&] { order.push_back("late hook"); });
        FrameHooks::Add(FramePhase::Tween, [&] { order.push_back("tween"); });
        FrameHooks::Add(FramePhase::Input, [&] { order.push_back("input"); });
        FrameHooks::Add(FramePhase::PlatformEvents, [&] {
            order.push_back("events");
            // Posted during the events phase, yet expected only after the components' Update. The
            // object created next gets its Update, LateUpdate and OnGUI within this same frame.
            Engine::Post([&] { order.push_back("queue"); });
            Engine::Object::Create("Probe")->AddComponent<Probe>()->order = &order;  // into the loaded scene
        });
        // Added after the other Input hook but runs before it, because of the order value -1.
        FrameHooks::Add(FramePhase::Input, [&] { order.push_back("input first"); }, -1);
        FrameHooks::Add(FramePhase::Shutdown, [&] { order.push_back("shutdown"); });
    };
    EXPECT_EQ(Engine::RunProgram(static_cast<int>(argv.size()), argv.data(), info), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"events", "input first", "input", "update", "queue", "tween", "late",
                                               "late hook", "gui", "render", "shutdown"}));
}

}  // namespace

// Runs the program in a child process whose frame hook raises `signals` SIGTERMs at frame 3 and
// then, when `hang`, never returns; the child exits 0 after a normal quit. Returns the wait status.
int RunSignalledChild(const std::string& contentDir, const std::string& dataDir, int signals, bool hang) {
    // The signals are raised in a forked child so that they can't end the test process. The child
    // must leave through _exit: returning would run the rest of the tests a second time.
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(10);  // a child still running then is killed by SIGALRM instead
        std::vector<std::string> args = {"p", "--headless", "--fixed-step", "10", "--seconds", "5",
                                         "--content-dir", contentDir, "--data-dir", dataDir};
        std::vector<const char*> argv;
        for (auto& a : args) argv.push_back(a.c_str());
        Engine::ProgramInfo info;
        info.name = "p";
        info.startScene = "Host";
        info.install = [=] {
            Engine::FrameHooks::Add(Engine::FramePhase::Input, [=] {
                if (Engine::Time::FrameCount() != 3) return;
                // pause() returns once a signal has been handled, so it takes the loop below to
                // keep the frame stuck.
                for (int i = 0; i < signals; ++i) raise(SIGTERM);
                while (hang) pause();
            });
        };
        const int code = Engine::RunProgram(static_cast<int>(argv.size()), argv.data(), info);
        _exit(code == 0 && Engine::Time::FrameCount() < 10 ? 0 : 3);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST_F(ProgramTest, OneSignalQuitsAtTheNextFrameASecondEndsTheProcessAtOnce) {
    const std::string data = (data_.Path() / "d").string();
    const int quit = RunSignalledChild(content_.Str(), data, 1, false);
    ASSERT_TRUE(WIFEXITED(quit)) << quit;
    EXPECT_EQ(WEXITSTATUS(quit), 0);

    // Stuck inside a frame: the first signal waits for the frame's end, the second ends the process.
    const int killed = RunSignalledChild(content_.Str(), data, 2, true);
    ASSERT_TRUE(WIFSIGNALED(killed)) << killed;
    // A child stopped by its alarm also counts as signalled, but with SIGALRM; checking the number
    // tells a second SIGTERM that worked from a hang.
    EXPECT_EQ(WTERMSIG(killed), SIGTERM);
}
