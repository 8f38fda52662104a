/*
 * Checks a scene's life from start to recycling: canvas set-up, order of stages, history rows,
 * props, leaving and delayed actions. If no job waits or moves the story, SetAndStart runs the
 * stages from before_create to created_bind at once, the first Frame runs mounted, and later
 * frames run the update stages. A plugin builds its view at once too but starts its stages 10 ms
 * later, so it needs one frame more. Destroy runs the leaving stages and calls back, while
 * RecycleOrClear is the step that takes the scene off the stage.
 */
#include "Engine/UI/Canvas.h"
#include "Render/App/App.h"
#include "Engine/UI/CanvasScaler.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/I18n.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"
#include "tests/Render/Scenes/SceneFixture.h"

namespace SceneTests {
namespace {

using SceneRuntime = ScenesTest;

// Reads the table anew from the database in place at the time of the call; tests switch databases
// between cases.
Json HistoryRows() {
    return Db::GetDao("sys", "game_log")->Get();
}

// The match is 1 when the screen's width / height, as a whole number, is at least the design's,
// else 0. For 2048x1536 both quotients are 1, so the match is 1 although the real ratio (1.33) is
// below the design's (1.78). A 2400x1000 design gives 2 against 1 for a 1920x1080 screen, so 0.
TEST_F(SceneRuntime, CanvasMatchComparesWholeNumberQuotients) {
    struct Case {
        int designW, designH, screenW, screenH;
        float match;
    } cases[] = {
        {1920, 1080, 1920, 1080, 1}, {1920, 1080, 2400, 1080, 1}, {1920, 1080, 2048, 1536, 1},
        {1920, 1080, 1080, 2400, 0}, {2400, 1000, 1920, 1080, 0},
    };
    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.screenW, c.screenH);
        auto scene = Make(R"({"uuid": "S", "type": "stay"})", Design(c.designW, c.designH));
        scene->SetAndStart();
        // The scaler sits on the parent canvas, which is reached without naming a scene; it shows
        // the values set by the scene started last.
        auto* scaler = ZoSceneViewObject::GetParentCanvasScaler();
        ASSERT_TRUE(scaler);
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.designW << "x" << c.designH << " on " << c.screenW << "x"
                                                       << c.screenH;
        EXPECT_EQ(scaler->referenceResolution.x, static_cast<float>(c.designW));
        scene->RecycleOrClear();
    }
}

TEST_F(SceneRuntime, InitBuildsTheStageFromTheViewObject) {
    auto scene = Make(R"({"uuid": "S1", "type": "stay", "before_destroy": [{"type": "sceneTransition"}, {"type": "db"}]})");
    scene->SetAndStart();
    Engine::Object* root = scene->GetRootGameObject();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "S1");
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->Parent(), ZoSceneViewObject::GetParentCanvas()->GetObject());
    EXPECT_EQ(scene->subGameObject.Get()->Parent(), root);
    ZoSceneViewObject* view = scene->_sceneViewObj.Get();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetCanvas()->SortingOrder(), 10);  // an exit transition is waiting
    // Of the two before_destroy jobs just the sceneTransition counts as an exit transition; the db
    // job does not.
    EXPECT_EQ(scene->exitTransitionJobs.size(), 1u);
    EXPECT_TRUE(view->GetUIImage()->raycastTarget);
    // The image is nearly transparent, about 4% opaque, yet it is still a raycast target and so
    // can receive clicks.
    EXPECT_NEAR(view->GetUIImage()->color.a, 10.0f / 255.0f, 1e-6);
    EXPECT_EQ(scene->subGameObject.Get()->Transform().sizeDelta.x, 1920.0f);
    EXPECT_FALSE(scene->config.to);

    auto ad = Make<ZoPlugin>(R"({"id": "advertisement", "type": "stay"})");
    ad->SetAndStart();
    EXPECT_EQ(ad->SceneType(), "plugin");
    // Read without a frame in between: the view is built inside SetAndStart, before the delayed
    // start of the plugin's stages.
    EXPECT_EQ(ad->_sceneViewObj.Get()->GetCanvas()->SortingOrder(), 1);
    // Without a raycast target, clicks on the plugin's empty area are not caught by this image.
    EXPECT_FALSE(ad->_sceneViewObj.Get()->GetUIImage()->raycastTarget);
}

TEST_F(SceneRuntime, StagesRunInOrderAndMountedWaitsForTheFirstUpdate) {
    auto scene = Make(R"({"uuid": "S", "type": "stay",
        "before_create": [{"type": "record", "_cid": "beforeCreate"}],
        "created": [{"type": "record", "_cid": "created"}],
        "created_bind": [{"type": "record", "_cid": "createdBind"}],
        "before_mount": [{"type": "record", "_cid": "beforeMount"}],
        "mounted": [{"type": "record", "_cid": "mounted"}],
        "before_update": [{"type": "record", "_cid": "beforeUpdate"}],
        "updated": [{"type": "record", "_cid": "updated"}]})");
    std::vector<std::string> hooks;
    scene->BeforeCreateAction = [&](bool stop) { hooks.push_back(std::string("beforeCreateAction ") + (stop ? "1" : "0")); };
    // Notes the stage at the time of the call, to show that the lifecycle has already changed when
    // the hook runs.
    scene->BeforeBeforeMount = [&](const OptStr&) { hooks.push_back("beforeBeforeMount " + scene->CurrentLifecycle()); };
    scene->OnMounted = [&](const OptStr&) { hooks.push_back("onMounted"); };
    scene->SetAndStart();
    // created_bind comes last, after before_mount, although its name suggests otherwise. It does
    // not change the lifecycle, which still reads "beforeMount" below.
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"beforeCreate", "created", "beforeMount", "createdBind"}));
    EXPECT_EQ(hooks, (std::vector<std::string>{"beforeCreateAction 0", "beforeBeforeMount beforeMount"}));
    EXPECT_TRUE(scene->isMountingDone);
    EXPECT_FALSE(scene->isMounted);
    EXPECT_EQ(scene->CurrentLifecycle(), "beforeMount");
    JobLog().clear();

    Frame();
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"mounted"}));
    EXPECT_TRUE(scene->isMounted);
    EXPECT_EQ(scene->CurrentLifecycle(), "mounted");
    EXPECT_EQ(hooks.back(), "onMounted");
    Frame();
    // The update stages begin one frame after mounted. The log was not cleared in between, so it
    // also shows that mounted did not run twice.
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"mounted", "beforeUpdate", "updated"}));
}

TEST_F(SceneRuntime, MountedRunsOnceWhileItsListWaits) {
    auto scene = Make(R"({"uuid": "S", "type": "stay", "mounted": [{"type": "wait", "_cid": "m"}]})");
    scene->SetAndStart();
    // Three updates reach the scene while its mounted list hangs at the gate; a second "m:start"
    // would mean that the stage was entered again.
    Frames(3);
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"m:start"}));
    EXPECT_FALSE(scene->isMounted);
    // The rest of the list and the end of the stage run inside this call, so isMounted is true
    // without another frame.
    WaitJob::Release();
    EXPECT_TRUE(scene->isMounted);
    Frame();
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"m:start", "m:end"}));
}

TEST_F(SceneRuntime, APluginStartsTenMillisecondsLaterUnlessClosedFirst) {
    auto plugin = Make<ZoPlugin>(R"({"id": "menu", "type": "stay", "before_create": [{"type": "record", "_cid": "bc"}]})");
    plugin->SetAndStart();
    EXPECT_TRUE(JobLog().empty());
    // The 10 ms timer falls due in this frame and runs before_create.
    Frame();
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"bc"}));

    JobLog().clear();
    auto closed = Make<ZoPlugin>(R"({"id": "menu2", "type": "stay", "before_create": [{"type": "record", "_cid": "bc2"}]})");
    closed->SetAndStart();
    // Closes the plugin while its start timer is still pending; the null callback means that
    // nobody waits for the end. When the timer fires in the frames below, before_create must not
    // run and the lifecycle must stay "destroyed".
    closed->Destroy(nullptr).Detach();
    closed->RecycleOrClear();
    Frames(3);
    EXPECT_TRUE(JobLog().empty());
    EXPECT_EQ(closed->CurrentLifecycle(), "destroyed");
}

TEST_F(SceneRuntime, HistoryRowsHoldTitleAndContent) {
    struct Case {
        const char* label;
        const char* elements;
        bool loadByRecord;
        bool plugin;
        const char* title;  // null: no row
        const char* content;
    } cases[] = {
        {"placeholder", R"([{"type": "text", "for": "title", "text": "Hi ${name}"}])", false, false, "Hi Ann", ""},
        {"later title wins", R"([{"type": "text", "for": "title", "text": "one"}, {"type": "text", "for": "title", "text": "two"}])",
         false, false, "two", ""},
        {"inactive", R"([{"type": "text", "for": "title", "text": "x", "isActive": "false"}])", false, false, nullptr, nullptr},
        {"both empty", R"([{"type": "text", "for": "title", "text": ""}])", false, false, nullptr, nullptr},
        {"loaded slot", R"([{"type": "text", "for": "title", "text": "T"}])", true, false, nullptr, nullptr},
        {"plugin", R"([{"type": "text", "for": "title", "text": "P"}])", false, true, "P", ""},
    };
    for (const auto& c : cases) {
        // A database of its own for each case, so the row counts start from zero.
        Database::LocalDb::Singleton().Destroy();
        Database::LocalDb::Init(std::string("story-") + c.label);
        // Both uuid and id are given, so the same text serves as a scene and as a plugin.
        const std::string json = std::string(R"({"uuid": "U", "id": "U", "name": "N", "type": "stay",
            "props": {"name": {"name": "name", "default": "Ann"}}, "elements": )") + c.elements + "}";
        DispatchPayload payload = Design();
        payload.isLoadByRecord = c.loadByRecord;
        // Both branches must have one type, so the plugin pointer is converted to a scene pointer
        // by hand.
        std::shared_ptr<ZoScene> scene = c.plugin ? std::shared_ptr<ZoScene>(Make<ZoPlugin>(json, payload))
                                                  : Make(json, payload);
        scene->SetAndStart();
        Frames(2);  // a plugin starts 10 ms later
        ASSERT_TRUE(scene->isMountingDone) << c.label;
        const Json rows = HistoryRows();
        if (!c.title) {
            EXPECT_TRUE(rows.empty()) << c.label << rows.dump();
            continue;
        }
        ASSERT_EQ(rows.size(), 1u) << c.label;
        EXPECT_EQ(rows[0]["uuid"], "U");
        EXPECT_EQ(rows[0]["name"], "N");
        EXPECT_EQ(rows[0]["title"], c.title) << c.label;
        EXPECT_EQ(rows[0]["content"], c.content) << c.label;
    }
}

TEST_F(SceneRuntime, AHistoryTextInTheFunctionFormIsEvaluatedAsIs) {
    // An earlier row for the function to find; it becomes rows[0], and the scene's own row comes
    // second.
    Db::GetDao("sys", "game_log")->InsertOne(Json::parse(R"({"uuid": "P", "name": "P", "title": "T0", "content": "C0"})"));
    auto scene = Make(R"json({"uuid": "U", "type": "stay",
        "elements": [{"type": "text", "for": "content", "text": "/gameLogText(1,asc)"}]})json");
    scene->SetAndStart();
    const Json rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    const std::string content = rows[1]["content"].get<std::string>();
    // The text as written does not contain "C0", so finding it shows that the function ran and
    // read the earlier row. The layout around it is left open.
    EXPECT_NE(content.find("C0"), std::string::npos) << content;
}

TEST_F(SceneRuntime, AHistoryRowHoldsTheLinesInTheLanguageShown) {
    I18n::SetConfig(MakeList<I18nConfig>());
    // The title has an entry for "ja" and is stored translated; the content has one for "fr" alone
    // and falls back to its own text, with the placeholder still filled in.
    I18n::SetLocale("ja");
    auto scene = Make(R"json({"uuid": "U", "type": "stay", "elements": [
        {"type": "text", "for": "title", "text": "Mara", "t": [{"key": "text", "lang": "ja", "value": "マーラ"}]},
        {"type": "text", "for": "content", "text": "Hello ${name}", "t": [{"key": "text", "lang": "fr", "value": "Salut"}]}],
        "props": {"name": {"name": "name", "default": "Ann"}}})json");
    scene->SetAndStart();
    // Put back before the checks: a failed ASSERT leaves the test at once and would skip this, so
    // the language would stay set.
    I18n::locale.clear();
    I18n::Destroy();
    const Json rows = HistoryRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["title"], "マーラ");
    EXPECT_EQ(rows[0]["content"], "Hello Ann");  // no entry for the language: the text as written
}

TEST_F(SceneRuntime, AMoveDuringCreationKeepsBeforeMountFromRunning) {
    auto scene = Make(R"({"uuid": "S", "type": "to",
        "before_create": [{"type": "scene", "for": "to", "to": "B", "event": "auto"}],
        "before_mount": [{"type": "record", "_cid": "bm"}],
        "elements": [{"type": "text", "for": "title", "text": "T"}]})");
    bool beforeMountHook = false;
    scene->BeforeBeforeMount = [&](const OptStr&) { beforeMountHook = true; };
    // The move has no delay, so it is sent during before_create, inside this call. Creation stops
    // there: no hook, no before_mount job, and no history row despite the title element.
    scene->SetAndStart();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "B");
    EXPECT_TRUE(scene->stopAllEvents);
    EXPECT_FALSE(beforeMountHook);
    EXPECT_FALSE(scene->isMountingDone);
    EXPECT_TRUE(JobLog().empty());
    EXPECT_TRUE(HistoryRows().empty());
    // Later frames must not mount a scene that has already moved on.
    Frames(2);
    EXPECT_FALSE(scene->isMounted);
}

TEST_F(SceneRuntime, PropsTIsAnEmptyTableWithoutDeclarations) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    scene->SetAndStart();
    ASSERT_TRUE(scene->propsT);
    EXPECT_TRUE(scene->propsT->is_object());
    EXPECT_TRUE(scene->propsT->empty());
    // Null for all three arguments still leaves a table, so readers of propsT need no null check
    // after this call.
    scene->SetProps(nullptr, nullptr, nullptr);
    ASSERT_TRUE(scene->propsT);
}

TEST_F(SceneRuntime, MergedPropsAreDeepCopies) {
    // Null in gives null out, not an empty map.
    EXPECT_FALSE(ZoScene::GetMergedProps(nullptr));
    JsonMap props = MakeJsonMap(Json::parse(R"({"b": 1, "a": {"x": [1, 2]}, "s": "t"})"));
    JsonMap copy = ZoScene::GetMergedProps(props);
    ASSERT_TRUE(copy);
    // "b" was written first; a map sorted by key would begin with "a".
    EXPECT_EQ(copy->begin().key(), "b");  // order kept
    (*copy)["a"]["x"].push_back(3);
    (*copy)["s"] = "changed";
    // The pushed 3 went into a nested array. A copy of the top level that shared its inner values
    // would show [1, 2, 3] here.
    EXPECT_EQ(*props, Json::parse(R"({"b": 1, "a": {"x": [1, 2]}, "s": "t"})"));
}

TEST_F(SceneRuntime, LeftoverHandoffsAreDestroyedAfterTheElementsAreBuilt) {
    auto scene = Make(R"({"uuid": "S", "type": "stay",
        "elements": [{"type": "nothing", "_cid": "e1", "handoffKey": "k"}]})");
    auto handed = std::make_shared<FakeElement>("old", "animation", "k");
    // The hook runs before the elements are built, so the handed element is there in time to be
    // taken over. The scene's one element has the same key "k" but the type "nothing" and does not
    // take it, so it is left over.
    scene->BeforeBeforeMount = [&](const OptStr&) { scene->HandoffElements->AddElement(handed); };
    scene->SetAndStart();
    // Destroyed exactly once, and also taken out of the container.
    EXPECT_EQ(handed->destroyed, 1);
    EXPECT_EQ(scene->HandoffElements->Count(), 0u);
}

TEST_F(SceneRuntime, RecyclingIsOnceAndSurvivesAFailingElement) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    scene->SetAndStart();
    auto failing = std::make_shared<FakeElement>("a", "img", "", true);
    auto fine = std::make_shared<FakeElement>("b", "img");
    // The failing element goes in first, so fine being destroyed shows that the exception did not
    // end the clean-up.
    scene->Elements->AddElement(failing);
    scene->Elements->AddElement(fine);
    scene->animations.push_back(std::make_shared<Components::Animation>(fine, nullptr, nullptr));
    // A bare pointer, kept because the scene drops its own reference when recycled. The view
    // object lives on, hidden and with "(Recycled)" in its container's name.
    ZoSceneViewObject* view = scene->_sceneViewObj.Get();
    ASSERT_TRUE(view);

    scene->RecycleOrClear();
    EXPECT_TRUE(scene->isDestroyed);
    EXPECT_EQ(failing->destroyed, 1);
    EXPECT_EQ(fine->destroyed, 1);
    EXPECT_TRUE(console.Contains("cannot let go"));
    EXPECT_EQ(scene->animationCount(), 0);
    EXPECT_FALSE(scene->_sceneViewObj.Get());
    EXPECT_FALSE(view->Visible());
    EXPECT_NE(view->GetContainer()->Name().find("(Recycled)"), std::string::npos);

    // A second call must change nothing: handing the view back again would log the duplicate
    // message, and fine would be destroyed twice.
    scene->RecycleOrClear();
    EXPECT_EQ(fine->destroyed, 1);
    EXPECT_FALSE(console.Contains("Duplicate item in pool."));
}

TEST_F(SceneRuntime, DestroyRunsTheLeavingStagesThenTheCallback) {
    auto scene = Make(R"({"uuid": "S", "type": "stay",
        "before_destroy": [{"type": "record", "_cid": "bd"}, {"type": "sceneTransition", "_cid": "x"}],
        "destroyed": [{"type": "record", "_cid": "d"}]})");
    scene->SetAndStart();
    bool called = false;
    // No job here waits, so both stages and the callback finish inside this call, and called can
    // be checked right after it. The callback comes last, when the lifecycle already reads
    // "destroyed".
    scene->Destroy([&] {
        called = true;
        EXPECT_EQ(scene->CurrentLifecycle(), "destroyed");
    }).Detach();
    EXPECT_TRUE(called);
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"bd", "d"}));
    EXPECT_FALSE(scene->isDestroyed);  // the scene stays on stage until recycled
}

TEST_F(SceneRuntime, AFailingLeavingStageStillCallsTheCallback) {
    // The abort job throws an int, so Destroy must also cope with what is not a std::exception.
    // Whoever waits for the callback would otherwise hang.
    auto scene = Make(R"({"uuid": "S", "type": "stay", "before_destroy": [{"type": "abort"}],
        "destroyed": [{"type": "record", "_cid": "d"}]})");
    scene->SetAndStart();
    bool called = false;
    scene->Destroy([&] { called = true; }).Detach();
    EXPECT_TRUE(called);
    EXPECT_TRUE(console.Contains("S Destroy failed"));
}

TEST_F(SceneRuntime, DelayedActionsRunLaterAndNotForAGoneScene) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    int runs = 0;
    scene->DelayExecute(100, [&] { ++runs; });
    // 90 ms is one frame short of the delay; the next 20 take the clock to 110.
    RunFor(90);
    EXPECT_EQ(runs, 0);
    RunFor(20);
    EXPECT_EQ(runs, 1);

    scene->DelayExecute(50, [&] { ++runs; });
    // The fixture and the test each hold a reference; dropping both leaves the scene with none
    // from here. The pending action must neither keep it alive nor run without it.
    Forget(scene);
    scene.reset();
    RunFor(100);
    EXPECT_EQ(runs, 1);
}

TEST_F(SceneRuntime, ContinuationsOfADestroyedAppDoNothing) {
    auto app = std::make_shared<App>(Config(1920, 1080, ""), nullptr);
    // The App registers the job kinds; these tests run without them.
    for (const char* kind : {"Audio", "Bind", "Db", "Default", "Element", "If", "Pack", "Plugin", "Prop",
                             "SceneTransition", "Webview"}) {
        ZoJobFactory::Unregister(kind);
    }
    // Built directly, since Make passes no App. These two are therefore not in scenes_, and RunFor
    // reaches them through due timers rather than updates.
    auto plugin = std::make_shared<ZoPlugin>(
        app, std::make_shared<Plugin>(Record(R"({"id": "menu", "type": "stay",
            "before_create": [{"type": "record", "_cid": "start"}]})")),
        Design());
    auto scene = std::make_shared<ZoScene>(app, std::make_shared<Models::Scene>(Record(R"({"uuid": "S", "type": "stay"})")),
                                           Design());
    scene->SetAndStart();
    int runs = 0;
    scene->DelayExecute(50, [&] { ++runs; });
    (void)ZoJobFactory::RunJobAsync(scene.get(), FromJson<Job>(Json::parse(R"({"type": "record", "_cid": "timer", "delay": "50"})")));
    // Three things are now pending: the plugin's start at 10 ms, and the action and the delayed
    // job at 50 ms.
    plugin->SetAndStart();
    EXPECT_FALSE(scene->AppGone());
    app->Destroy();
    // The test still holds app, so the scene looks at whether the App was destroyed and not just
    // at whether the object exists.
    EXPECT_TRUE(scene->AppGone());
    // Goes past the due times of all three, so a continuation that ignored the destroyed App would
    // show up below.
    RunFor(100);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(JobLog().empty());  // neither the plugin's start nor the deferred job ran
}

TEST_F(SceneRuntime, PerFrameUpdateReachesOnlyAnimationAndComponentElements) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    scene->SetAndStart();
    auto anim = std::make_shared<FakeElement>("a", "animation");
    auto comp = std::make_shared<FakeElement>("c", "component");
    auto text = std::make_shared<FakeElement>("t", "text");
    // Added after the start and before mounting. The elements differ in their type string, which
    // decides who is updated: three frames less the one that mounts give 2 updates.
    for (const auto& e : {anim, comp, text}) scene->Elements->AddElement(e);
    Frames(3);  // the first frame mounts
    EXPECT_EQ(anim->updates, 2);
    EXPECT_EQ(comp->updates, 2);
    EXPECT_EQ(text->updates, 0);
}

}  // namespace
}  // namespace SceneTests
