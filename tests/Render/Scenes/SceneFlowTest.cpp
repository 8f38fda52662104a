/*
 * Checks when a scene moves the story on, and where to. The tests build a scene from JSON, let
 * SetAndStart run the creation stages, use frames for mounted and for delays, and read the result
 * from moves. Jobs with the event "auto" and "if" scenes move by themselves. Jobs with the event
 * "click" and default scenes just prepare a move, held in _dispatchArgs and flagged by
 * _nextScenePrepared, which OnClick or autoplay carries out later.
 */
#include "Render/Models/Db/Db.h"
#include "tests/Render/Scenes/SceneFixture.h"

namespace SceneTests {
namespace {

using SceneFlow = ScenesTest;

// A "user_if" job: to "yes" while the prop flag is "1", else "no".
constexpr const char* kUserIf = R"({"type": "scene", "for": "user_if", "event": "click",
    "ifs": [{"conds": [{"a": {"from": "$${flag}"}, "b": {"from": "1"}, "op": "="}], "to": "yes"}],
    "else": {"to": "no"}})";

TEST_F(SceneFlow, ADefaultSceneWaitsForAClickThenMovesOnce) {
    auto scene = Make(R"({"uuid": "S", "type": "default"})");
    scene->SetAndStart();
    // SetAndStart has run the creation stages but not mounted, so there is no prepared move yet
    // and the click is just logged.
    scene->OnClick(OptStr());
    EXPECT_TRUE(console.Contains("S 'onClickToNext scene, but the nextParams not prepare yet.'"));
    Frame();  // mounted prepares the move
    EXPECT_TRUE(scene->_nextScenePrepared);
    EXPECT_TRUE(moves.empty());

    scene->OnClick(OptStr());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].action, DispatchAction::Next);
    EXPECT_FALSE(moves[0].payload.to);  // the next scene in order
    // Moving stops the scene's events and uses up the prepared move; that is why the click and the
    // frames below add no second entry.
    EXPECT_TRUE(scene->stopAllEvents);
    EXPECT_FALSE(scene->_nextScenePrepared);
    scene->OnClick(OptStr());
    Frames(3);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(SceneFlow, AToJobWithADelayMovesLaterAndEndsTheCreationStages) {
    // The delayed move is set up in before_create, but creation goes on: created starts and hangs
    // at the gate while the 2000 ms run.
    auto scene = Make(R"({"uuid": "S", "type": "to",
        "before_create": [{"type": "scene", "for": "to", "to": "B", "event": "auto", "delay": "2000"}],
        "created": [{"type": "wait", "_cid": "c"}],
        "before_mount": [{"type": "record", "_cid": "bm"}]})");
    scene->SetAndStart();
    RunFor(1900);
    EXPECT_TRUE(moves.empty());
    // 1900 ms were too few; these 200 bring the clock to 2100, past the delay.
    RunFor(200);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "B");
    WaitJob::Release();  // created ends after the move: beforeMount does not run
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"c:start", "c:end"}));
    // Creation broke off before its end, so the flag for finished mounting stays down.
    EXPECT_FALSE(scene->isMountingDone);
}

TEST_F(SceneFlow, TargetsAndDelaysAreTemplateText) {
    auto scene = Make(R"({"uuid": "S", "type": "to", "props": {"next": {"name": "next", "default": "C"}},
        "mounted": [{"type": "scene", "for": "to", "to": "$${next}", "event": "auto", "delay": "$${wait}"}]})");
    scene->SetAndStart();
    (*scene->props)["wait"] = "50";
    // Mounted runs in this frame and reads both templates now, so setting wait after SetAndStart
    // was early enough. The target comes from the default "C", and the 50 ms count from here.
    Frame();
    EXPECT_TRUE(moves.empty());
    RunFor(60);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "C");
}

// "stay" as a target is a word of its own, not the name of a scene: even with the event "auto"
// nothing is sent or prepared.
TEST_F(SceneFlow, StayTargetsNeitherMoveNorPrepare) {
    auto scene = Make(R"({"uuid": "S", "type": "to",
        "mounted": [{"type": "scene", "for": "to", "to": "stay", "event": "auto"}]})");
    scene->SetAndStart();
    Frames(3);
    EXPECT_TRUE(moves.empty());
    EXPECT_FALSE(scene->_nextScenePrepared);
    EXPECT_FALSE(scene->stopAllEvents);
}

TEST_F(SceneFlow, AClickCarriesOutThePreparedMoveAfterItsDelay) {
    auto scene = Make(R"({"uuid": "S", "type": "to",
        "before_mount": [{"type": "scene", "for": "to", "to": "B", "event": "click", "delay": "100"}]})");
    scene->SetAndStart();
    // before_mount belongs to the stages SetAndStart runs, so the move is ready without a frame.
    ASSERT_TRUE(scene->_nextScenePrepared);
    scene->OnClick(OptStr());
    EXPECT_TRUE(console.Contains("S onClick scene to NextScene"));
    // The click does not skip the delay: the move waits 100 ms more, which the 11 frames of
    // RunFor(110) cover.
    EXPECT_TRUE(moves.empty());
    RunFor(110);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "B");
}

TEST_F(SceneFlow, AClickOnAnElementBoundToASceneOrPluginJobBelongsToTheBinding) {
    // The element of a binding is a pattern for the clicked name: "^btn:menu" fits "btn:menu:S".
    // The lone "[" is no valid pattern, and the second click shows that it neither blocks the
    // scene nor breaks the check.
    auto scene = Make(R"({"uuid": "S", "type": "default",
        "created_bind": [{"type": "bind", "element": "^btn:menu", "jobs": [{"type": "plugin"}]},
                         {"type": "bind", "element": "[", "jobs": [{"type": "scene"}]}]})");
    scene->SetAndStart();
    Frame();
    scene->OnClick(OptStr("btn:menu:S"));
    EXPECT_TRUE(console.Contains("S onClick scene, but has gameobjects prevent scene event"));
    EXPECT_TRUE(moves.empty());
    // This name fits no binding, so the click counts as one on the scene and carries out the move.
    scene->OnClick(OptStr("text:other:S"));
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(SceneFlow, UserIfClickNeedsMountedAndReadsItsConditionsAtTheClick) {
    // The same job is refused in before_mount: it is logged and prepares nothing.
    auto early = Make(std::string(R"({"uuid": "E", "type": "user_if", "before_mount": [)") + kUserIf + "]}");
    early->SetAndStart();
    EXPECT_TRUE(console.Contains("E Only life-cycle:mounted support sceneJob.event=click"));
    EXPECT_FALSE(early->_nextScenePrepared);

    auto scene = Make(std::string(R"({"uuid": "S", "type": "user_if", "mounted": [)") + kUserIf + "]}");
    scene->SetAndStart();
    (*scene->props)["flag"] = "0";
    Frame();
    ASSERT_TRUE(scene->_nextScenePrepared);
    // Preparing already works out a target: flag is "0", so the else branch gives "no". The click
    // works it out again with "1" and goes to "yes", so the prepared target is not final.
    EXPECT_EQ(scene->_dispatchArgs.payload.to, "no");
    (*scene->props)["flag"] = "1";
    scene->OnClick(OptStr());
    // The early scene writes to the same moves and gets the same frames, so a count of 1 also
    // shows that it did not move.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "yes");
}

TEST_F(SceneFlow, IfScenesMoveAtOnceForcedWithTheExitTransitionScene) {
    DispatchPayload payload = Design();
    payload.exitTransitionSceneUuid = "prev";
    auto scene = Make(R"({"uuid": "S", "type": "if",
        "before_create": [{"type": "scene", "for": "if",
            "ifs": [{"conds": [{"a": {"from": "=2"}, "b": {"from": "1"}, "op": ">"}], "to": "big"}]}]})",
                      payload);
    // The condition "=2" > "1" holds, so the target is "big". The job sits in before_create and
    // needs neither event nor frame: the move is sent inside this call.
    scene->SetAndStart();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "big");
    EXPECT_TRUE(moves[0].payload.force);
    // Handed on from the payload the scene was made with.
    EXPECT_EQ(moves[0].payload.exitTransitionSceneUuid, "prev");
}

TEST_F(SceneFlow, AutoplayMovesAPreparedMoveAfterItsDelayOnce) {
    Db::Set("sys.env.autoplay.1", 1);  // the new env row's delay is 1000
    auto scene = Make(R"({"uuid": "S", "type": "default"})");
    scene->SetAndStart();
    Frame();
    ASSERT_TRUE(scene->_nextScenePrepared);
    // 900 ms after mounting is still short of the 1000 ms delay; the next 200 go past it.
    RunFor(900);
    EXPECT_TRUE(moves.empty());
    RunFor(200);
    EXPECT_EQ(moves.size(), 1u);
    // Time for two more delays, to show that autoplay does not fire again for a scene that has
    // moved.
    RunFor(2000);
    EXPECT_EQ(moves.size(), 1u);
}

TEST_F(SceneFlow, QuickAutoplayMovesAsSoonAsAMoveIsPrepared) {
    auto scene = Make(R"({"uuid": "S", "type": "default"})");
    scene->SetAndStart();
    scene->isQuickAutoplay = true;
    Frame();  // mounted prepares the move
    // The frame that prepares the move does not carry it out; the update of the next one does,
    // without the 1000 ms of normal autoplay, and then clears the flag.
    EXPECT_TRUE(moves.empty());
    Frame();
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_FALSE(scene->isQuickAutoplay);
}

TEST_F(SceneFlow, AFailingJobCutsItsListAndItsSceneJobsShort) {
    auto scene = Make(R"({"uuid": "S", "type": "to", "mounted": [
        {"type": "record", "_cid": "1"}, {"type": "fail", "_cid": "2"}, {"type": "record", "_cid": "3"},
        {"type": "scene", "for": "to", "to": "B", "event": "auto"}]})");
    scene->SetAndStart();
    Frame();
    // The exception ends the list at job 2: record "3" is not reached, and the scene job to "B" is
    // dropped with it.
    EXPECT_EQ(JobLog(), std::vector<std::string>{"1"});
    EXPECT_TRUE(console.Contains("RunJobs failed : job 2 broke"));
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(scene->isMounted);  // the stage itself goes on
}

TEST_F(SceneFlow, PluginsMoveOnlyThroughTargetedJobsAndThenCloseAllPlugins) {
    auto menu = Make<ZoPlugin>(R"({"id": "menu", "type": "default"})");
    menu->SetAndStart();
    // The start timer fires in the first frame, after the scene updates, so mounted runs in the
    // second.
    Frames(3);
    // A default scene would now have a move to the next scene ready; a plugin of that type has
    // none, and clicking it does nothing.
    EXPECT_FALSE(menu->_nextScenePrepared);
    menu->OnClick(OptStr());
    EXPECT_TRUE(moves.empty());

    auto jump = Make<ZoPlugin>(R"({"id": "jump", "type": "to",
        "mounted": [{"type": "scene", "for": "to", "to": "B", "event": "auto"}]})");
    jump->SetAndStart();
    Frames(3);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "B");
    EXPECT_TRUE(moves[0].payload.stopAllPlugin);
}

TEST_F(SceneFlow, SceneTypesWithoutAMoveOnlyLog) {
    struct Case {
        const char* type;
        const char* line;  // null: nothing logged
    } cases[] = {{"folder", "S [warn] FOLDER should be filtered."},
                 {"mystery", "S [warn] sceneType not support mystery"},
                 {"stay", nullptr},
                 {"options", nullptr}};
    for (const auto& c : cases) {
        // Cleared per case, so a warning from an earlier type cannot count for this one.
        console.Clear();
        auto scene = Make(std::string(R"({"uuid": "S", "type": ")") + c.type + R"(", "mounted": [{"type": "scene", "for": ")" +
                          c.type + R"(", "event": "auto"}]})");
        scene->SetAndStart();
        Frame();
        if (c.line) {
            EXPECT_TRUE(console.Contains(c.line)) << c.type;
        } else {
            // Looks for a warning of whatever text, not for one certain line.
            EXPECT_FALSE(console.Contains("[warn]")) << c.type;
        }
        EXPECT_FALSE(scene->_nextScenePrepared) << c.type;
        // Otherwise the frames of later cases would go on updating this scene.
        Forget(scene);
    }
    // Only the folder's job moved the story (to the next scene in order).
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FALSE(moves[0].payload.to);
}

TEST_F(SceneFlow, ACgReplayOfAStaySceneLeavesWithOneClick) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    // Set before mounted runs. A stay scene normally prepares no move; in replay it prepares the
    // one that leaves the replay.
    scene->isCgPlaying = true;
    scene->SetAndStart();
    Frame();
    ASSERT_TRUE(scene->_nextScenePrepared);
    scene->OnClick(OptStr());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].action, DispatchAction::ExitCgPlayback);
    EXPECT_TRUE(moves[0].payload.force);
}

TEST_F(SceneFlow, ADelayedMoveOfARecycledSceneRaisesNothing) {
    auto scene = Make(R"({"uuid": "S", "type": "to",
        "mounted": [{"type": "scene", "for": "to", "to": "B", "event": "auto", "delay": "100"}]})");
    scene->SetAndStart();
    Frame();
    // The move is already waiting on its 100 ms timer here. RunFor goes past that time, and the
    // recycled scene must let it lapse.
    scene->RecycleOrClear();
    RunFor(200);
    EXPECT_TRUE(moves.empty());
    EXPECT_TRUE(scene->stopAllEvents);
}

}  // namespace
}  // namespace SceneTests
