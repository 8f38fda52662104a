/*
 * Covers the jobs that start something else: plugin jobs, if jobs, packs and scene transitions.
 * Expressions in their parameters and conditions are resolved against the scene's props when the
 * job runs, so the tests change props between runs. A chosen branch holds up the list around it
 * until it is done, whereas a delayed job of a pack is put on the scene's timers and runs later.
 * Packs come from the game data or from a prop, and repeated runs of one pack job are limited by
 * time.
 */
#include "Render/Scenes/Jobs/PluginJob/ZoPluginJob.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

using FlowJobs = JobKindsTest;

TEST_F(FlowJobs, APluginJobHandsOverItsParamsResolvedAgainstTheProps) {
    auto scene = Staged(R"({"uuid": "menu"})");
    (*scene->props)["who"] = "Ann";
    struct Call {
        std::string to;
        std::string action;
        Json params;
    };
    std::vector<Call> calls;
    // The model hands plugin jobs to this callback, which is replaced here to record them. Missing
    // params are stored as a JSON null, so they differ from an empty table.
    scene->model->RunPluginJob = [&](const std::string& to, const Job& job, const JsonMap& params) {
        calls.push_back({to, job.action.value_or(""), params ? *params : Json()});
    };
    // A leading "$" marks a text as an expression and is dropped, so "$to ${who}" gives "to Ann".
    // Nested lists and objects are resolved too, and the number 3 passes through unchanged.
    const Json given = Json::parse(R"({"title": "$to ${who}", "n": 3, "list": ["$${who}", ["$${who}!"]], "o": {"k": "$${who}"}})");
    EXPECT_TRUE(Run(scene.get(), R"({"type": "plugin", "to": "options", "action": "open", "params": )" + given.dump() + "}"));
    EXPECT_FALSE(scene->needRenderAll);
    // Here "to" equals the scene's own uuid and the action is "close", which is what asks for a
    // render; opening "options" did not.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "plugin", "to": "menu", "action": "close"})"));
    EXPECT_TRUE(scene->needRenderAll);  // a plugin closing itself
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].to, "options");
    EXPECT_EQ(calls[0].action, "open");
    EXPECT_EQ(calls[0].params, Json::parse(R"({"title": "to Ann", "n": 3, "list": ["Ann", ["Ann!"]], "o": {"k": "Ann"}})"));
    EXPECT_TRUE(calls[1].params.is_null());

    // FormatValue works in place and leaves other values alone.
    Json value = Json::parse(R"([true, null, "$${who}"])");
    ZoPluginJob::FormatValue(value, scene->props);
    EXPECT_EQ(value, Json::parse(R"([true, null, "Ann"])"));
}

TEST_F(FlowJobs, AnIfJobRunsTheChosenBranchAndTheListWaitsForIt) {
    auto scene = Staged(R"({"uuid": "S"})");
    (*scene->props)["n"] = 2;
    // The text has no outer braces, so it can be placed in two different job records. With n=2 the
    // first condition compares 2 with 1 and fails, and the second holds.
    const std::string branches = R"("ifs": [{"conds": [{"a": {"from": "$${n}"}, "b": {"from": "1"}, "op": "="}],
                                               "jobs": [{"type": "record", "_cid": "one"}]},
                                              {"conds": [{"a": {"from": "$${n}"}, "b": {"from": "2"}, "op": "="}],
                                               "jobs": [{"type": "wait", "_cid": "two"}, {"type": "record", "_cid": "two-after"}]}],
                                     "else": {"jobs": [{"type": "record", "_cid": "else"}]})";
    Engine::Task<void> list = scene->RunJobsAsync(Jobs(R"([{"type": "if", )" + branches + R"(}, {"type": "record", "_cid": "next"}])"));
    // The list stands still inside the branch: neither "two-after" nor "next" may run before the
    // release.
    EXPECT_EQ(JobLog(), std::vector<std::string>{"two:start"});
    WaitJob::Release();
    EXPECT_TRUE(list.IsCompleted());
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"two:start", "two:end", "two-after", "next"}));

    JobLog().clear();
    (*scene->props)["n"] = 5;
    // With n=5 neither condition holds, so "else" runs. The same text gives another branch because
    // n is read anew.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "if", )" + branches + "}"));
    EXPECT_EQ(JobLog(), std::vector<std::string>{"else"});

    // A branch without conditions is an error for the list runner.
    EXPECT_THROW(Run(scene.get(), R"({"type": "if", "ifs": [{"jobs": []}]})"), std::exception);
}

class PackJob : public JobKindsTest {
protected:
    void SetUp() override {
        JobKindsTest::SetUp();
        // "greet" declares a default for who, writes a value through a db job and holds one
        // delayed job. "untyped" lacks the type "jobs", so it is found under its key and still not
        // run.
        Game::staticData.app.packs = FromJson<List<AppPack>>(Json::parse(R"([
            {"_cid": "greet", "type": "jobs", "props": {"who": {"name": "who", "type": "text", "default": "nobody"}},
             "jobs": [{"type": "db", "to": "said", "from": {"from": "$hi ${who}"}},
                      {"type": "record", "_cid": "later", "delay": "50"},
                      {"type": "record", "_cid": "now"}]},
            {"_cid": "count", "type": "jobs", "jobs": [{"type": "record", "_cid": "run"}]},
            {"_cid": "untyped", "jobs": [{"type": "record", "_cid": "untyped"}]}])"));
    }
};

TEST_F(PackJob, ThePacksPropsReachItsJobsAndItsDeferredJobsRunLater) {
    auto scene = Staged(R"({"uuid": "S"})");
    (*scene->props)["who"] = "scene";
    // Three values compete for who: the parameter "Ann", the default "nobody" and the scene's own
    // "scene". The parameter wins.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "pack", "_cid": "p", "key": "greet", "params": {"who": "Ann"}})"));
    EXPECT_EQ(DbValue("said"), "hi Ann");
    EXPECT_EQ(JobLog(), std::vector<std::string>{"now"});
    // The pack's 50 ms job waits on the scene's timers, so "now" is logged first although it comes
    // later in the list.
    EXPECT_EQ(scene->_timers.size(), 1u);
    RunFor(60);
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"now", "later"}));
    EXPECT_EQ((*scene->props)["who"], "scene");  // the scene's own table is untouched

    // Without params the declaration's default holds.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "pack", "_cid": "p2", "key": "greet"})"));
    EXPECT_EQ(DbValue("said"), "hi nobody");
}

TEST_F(PackJob, APackIsFoundInTheGameDataThenInTheScenesProps) {
    auto scene = Staged(R"({"uuid": "S"})");
    (*scene->props)["fromProp"] = Json::parse(R"({"type": "jobs", "jobs": [{"type": "record", "_cid": "prop-pack"}]})");
    for (const char* key : {"fromProp", "untyped", "missing", ""})
        EXPECT_TRUE(Run(scene.get(), std::string(R"({"type": "pack", "_cid": "k", "key": ")") + key + R"("})"));
    // Just the pack held in a prop has run. The untyped, the unknown and the empty key do nothing,
    // and they do not fail the job.
    EXPECT_EQ(JobLog(), std::vector<std::string>{"prop-pack"});
}

TEST_F(PackJob, RunsAtMostElevenTimesPerSceneAndJobWithinAHundredMilliseconds) {
    auto scene = Staged(R"({"uuid": "S"})");
    // Runs the same pack job the given number of times without letting time pass and returns how
    // many runs got through.
    const auto runs = [&](const char* cid, int times) {
        JobLog().clear();
        for (int i = 0; i < times; ++i)
            Run(scene.get(), std::string(R"({"type": "pack", "key": "count", "_cid": ")") + cid + R"("})");
        return static_cast<int>(JobLog().size());
    };
    Frame();
    // Eleven runs are let through and the twelfth is refused.
    EXPECT_EQ(runs("a", 12), 11);
    EXPECT_EQ(runs("b", 3), 3);  // another job counts apart
    RunFor(50);
    // Only 50 ms have passed, so the eleven earlier runs still count and nothing gets through.
    EXPECT_EQ(runs("a", 1), 0);
    RunFor(60);  // the first runs are now older than 100 ms: each new run takes the place of one
    EXPECT_EQ(runs("a", 12), 11);
    // The key joins the uuid "S" and the _cid "a". After 22 successful runs it still holds 11
    // entries, as old ones are replaced.
    EXPECT_EQ(scene->maximumCallStackSizeCount["Sa"].size(), 11u);
}

TEST_F(FlowJobs, ASceneTransitionRecyclesOnlyALeavingScene) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    scene->SetAndStart();
    EXPECT_TRUE(Run(scene.get(), R"({"type": "sceneTransition", "effects": [{"for": "fadeOut"}]})"));
    EXPECT_FALSE(scene->isDestroyed);
    // The lifecycle is set by hand to make the scene a leaving one. The same job, which left it
    // alone before, now recycles it.
    scene->_lifecycle = "destroyed";
    EXPECT_TRUE(Run(scene.get(), R"({"type": "sceneTransition", "effects": [{"for": "fadeOut"}]})"));
    EXPECT_TRUE(scene->isDestroyed);
}

}  // namespace
}  // namespace JobTests
