/*
 * Checks loading scenes from JSON files: the order of callbacks, the replacement of the old scene,
 * errors for unusable files, and loads made inside a frame or in the background. The tests write
 * their scenes with WriteScene, load them through SceneManager and read the Recorder log. Outside
 * a frame LoadScene takes effect at once, inside one it waits for EndOfFrame, and an asynchronous
 * load moves forward with the calls of Frame.
 */
#include "tests/Engine/Scene/SceneFixture.h"

namespace SceneTests {
namespace {

using Log = std::vector<std::string>;

// The two children cover opposite cases: Hidden is an inactive object with an enabled component,
// Off an active object with a disabled one.
const char* kHost = R"({"objects": [
  {"name": "Host", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "localRotation": 90},
   "components": [{"type": "Recorder", "label": "host"}],
   "children": [
     {"name": "Hidden", "active": false, "components": [{"type": "Recorder", "label": "hidden"}]},
     {"name": "Off", "components": [{"type": "Recorder", "label": "off", "enabled": false}]}
   ]}
]})";

TEST_F(SceneTest, HostSceneLoadedByNameRaisesCallbacksInOrder) {
    WriteScene("Host", kHost);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Host"));
    Engine::Scene* scene = Engine::SceneManager::GetActiveScene();
    ASSERT_EQ(scene->Name(), "Host");
    Engine::Object* host = scene->FindRoot("Host");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Transform().anchorMax, (Engine::Vector2{1, 1}));
    EXPECT_EQ(host->Transform().localRotation, 90);
    // Awake for active objects even when the component is disabled; OnEnable only when enabled.
    EXPECT_EQ(TakeLog(), (Log{"host Awake", "host OnEnable", "off Awake"}));

    Frame();
    // Start waits for the first frame and comes right before the first Update. The disabled
    // component gets neither.
    EXPECT_EQ(TakeLog(), (Log{"host Start", "host Update", "host LateUpdate"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"host Update", "host LateUpdate"}));

    host->FindChild("Hidden")->SetActive(true);
    // Hidden's Awake was held back until its object first became active. Both callbacks are raised
    // inside SetActive, without waiting for a frame.
    EXPECT_EQ(TakeLog(), (Log{"hidden Awake", "hidden OnEnable"}));
    Frame();
    // Only the newcomer gets a Start, ahead of the updates. Each phase then runs through the whole
    // tree, parent first, before the next phase begins.
    EXPECT_EQ(TakeLog(), (Log{"hidden Start", "host Update", "hidden Update", "host LateUpdate", "hidden LateUpdate"}));

    host->SetActive(false);
    // Switching the host off also disables its active child, parent first. Nothing is logged for
    // off, whose component was never enabled.
    EXPECT_EQ(TakeLog(), (Log{"host OnDisable", "hidden OnDisable"}));
    Frame();
    EXPECT_TRUE(TakeLog().empty());
    host->SetActive(true);  // Awake and Start never run twice
    EXPECT_EQ(TakeLog(), (Log{"host OnEnable", "hidden OnEnable"}));

    // A single-mode load replaces the scene: the old objects are disabled and destroyed.
    WriteScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "label": "next"}]}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    // The OnDisable calls all come before the first OnDestroy, and the old scene is gone before
    // the new one wakes. off gets OnDestroy without OnDisable, since it had its Awake but was
    // never enabled.
    EXPECT_EQ(TakeLog(), (Log{"host OnDisable", "hidden OnDisable", "host OnDestroy", "hidden OnDestroy",
                              "off OnDestroy", "next Awake", "next OnEnable"}));
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Host"), nullptr);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Next");
}

TEST_F(SceneTest, UnusableScenesFailWithAnErrorAndPartsLoadWhereTheyCan) {
    TestSupport::ConsoleCapture console;
    struct Case {
        const char* name;
        const char* text;  // null: no file
    };
    // A null text stands for a missing file or a refused name, for which LoadSceneAsync returns
    // null. The other cases have a file with unusable content, so an operation is returned first
    // and fails during the next frame.
    for (Case c : {Case{"Missing", nullptr}, Case{"Broken", "{not json"}, Case{"List", "[]"},
                   Case{"BadObjects", R"({"objects": {"name": "x"}})"}, Case{"../Host", nullptr}}) {
        if (c.text) WriteScene(c.name, c.text);
        EXPECT_FALSE(Engine::SceneManager::LoadScene(c.name)) << c.name;
        auto op = Engine::SceneManager::LoadSceneAsync(c.name);
        if (!c.text) {
            EXPECT_EQ(op, nullptr) << c.name;  // no file: refused at once
            continue;
        }
        ASSERT_NE(op, nullptr) << c.name;  // a file that turns out unusable: the load fails
        Frame();
        // A failed operation also counts as done, so code that waits for IsDone doesn't wait for
        // ever; it has to ask Failed as well.
        EXPECT_TRUE(op->IsDone() && op->Failed()) << c.name;
    }
    EXPECT_TRUE(console.Contains("Scene 'Missing' couldn't be loaded"));
    EXPECT_TRUE(console.Contains("Scene '../Host' couldn't be loaded: not a valid scene name"));

    console.Clear();
    WriteScene("Partial", R"({"objects": [{"name": "A", "components": [
        {"type": "Nope"}, {"type": "Recorder", "label": "a", "buddy": "A/Missing"}]}]})");
    // Errors inside a usable file don't fail the load. The unknown type and the buddy path that
    // leads nowhere are both reported, and the recorder still loads and wakes.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Partial"));
    EXPECT_TRUE(console.Contains("unknown component type 'Nope'"));
    EXPECT_TRUE(console.Contains("no object at 'A/Missing'"));
    EXPECT_EQ(TakeLog(), (Log{"a Awake", "a OnEnable"}));
}

TEST_F(SceneTest, LoadInsideAFrameWaitsForTheEndOfTheFrame) {
    WriteScene("Host", kHost);
    WriteScene("Next", R"({"objects": [{"name": "N", "components": [{"type": "Recorder", "label": "next"}]}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Host"));
    Frame();
    TakeLog();
    // Frame can't be used here, because the checks have to run between the load and the end of the
    // frame. The test sets the flag and takes the closing steps itself.
    Engine::SceneManager::SetInFrame(true);
    // Inside a frame, true means that the load was accepted, not that the new scene is there.
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Next"));
    EXPECT_TRUE(TakeLog().empty());  // the running scene keeps its objects until the frame ends
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Host"), nullptr);
    Engine::SceneManager::EndOfFrame();
    Engine::SceneManager::SetInFrame(false);
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Host"), nullptr);
    EXPECT_NE(Engine::SceneManager::GetSceneByName("Next"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsActivationUntilReleased) {
    WriteScene("Host", kHost);
    WriteScene("Render", R"({"objects": [{"name": "R", "components": [{"type": "Recorder", "label": "render"}]}]})");
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Host"));
    TakeLog();

    auto op = Engine::SceneManager::LoadSceneAsync("Render");
    ASSERT_NE(op, nullptr);
    // Set before the first frame runs, so that the load can't activate ahead of the checks.
    op->SetAllowSceneActivation(false);
    bool completed = false;
    op->OnCompleted([&] { completed = true; });
    for (int i = 0; i < 5; i++) Frame();
    // The last tenth is left for the activation, so a held load stays at 0.9 over further frames,
    // and its scene can't be found by name yet.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Render"), nullptr);
    // rfind from position 0 tests for a prefix: no line may start with "render", while lines from
    // the host are expected as it keeps updating.
    for (auto& line : TakeLog()) EXPECT_EQ(line.rfind("render", 0), std::string::npos) << line;

    op->SetAllowSceneActivation(true);
    // One frame after the release is enough to activate the scene, report completion and replace
    // Host.
    Frame();
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->Name(), "Render");
    EXPECT_EQ(Engine::SceneManager::GetSceneByName("Host"), nullptr);
    Log log = TakeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "host OnDestroy"), log.end());
    // Activation comes after the updates of the frame and after the old objects are destroyed, so
    // OnEnable is the last line and Start is left for the next frame.
    EXPECT_EQ(log.back(), "render OnEnable");
}

TEST_F(SceneTest, EngineSceneCreatedOnDemandTakesNewObjects) {
    WriteScene("Host", kHost);
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Host"));
    TakeLog();
    Engine::Scene* render = Engine::SceneManager::GetOrCreateScene("render");
    EXPECT_EQ(Engine::SceneManager::GetOrCreateScene("render"), render);
    EXPECT_NE(render, Engine::SceneManager::GetSceneByName("Host"));  // names are exact
    // New objects go into the active scene, so this has to come before Element is created.
    ASSERT_TRUE(Engine::SceneManager::SetActiveScene(render));
    Engine::Object* o = Engine::Object::Create("Element");
    EXPECT_EQ(o->GetScene(), render);
    o->AddComponent<Recorder>()->label = "element";
    EXPECT_EQ(TakeLog(), (Log{"? Awake", "? OnEnable"}));  // live at once
    // Find also reaches objects in a scene that was made in code and has no file.
    EXPECT_EQ(Engine::Object::Find("Element"), o);
}

}  // namespace
}  // namespace SceneTests
