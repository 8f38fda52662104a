/*
 * Runs job records through ZoJobFactory and checks how a type finds its class, when a job is
 * skipped or deferred, how lists proceed and which props a job sees. Most tests start an otherwise
 * empty scene, run a record on it and read JobLog, where the "record" job leaves its _cid. Time
 * passes only through RunFor and Frames, so a deferred job shows up in the log after one of these
 * calls. The log is shared between the rows of a table and has to be cleared before each row.
 */
#include "tests/Render/Scenes/SceneFixture.h"

namespace SceneTests {
namespace {

Job MakeJob(const std::string& json) { return FromJson<Job>(Json::parse(json)); }
List<Job> Jobs(const std::string& json) { return FromJson<List<Job>>(Json::parse(json)); }

class JobFramework : public ScenesTest {
protected:
    // A scene whose own lists are empty, to run jobs on.
    std::shared_ptr<ZoScene> Host() {
        auto scene = Make(R"({"uuid": "S", "type": "stay"})");
        scene->SetAndStart();
        return scene;
    }
    // Runs one job record on the scene and says whether its task completed without failing.
    static bool RunOne(ZoScene* scene, const std::string& json) {
        // A deferred job passes this check too, as its task is complete once the timer is set up;
        // whether the job itself ran is seen in JobLog.
        auto task = ZoJobFactory::RunJobAsync(scene, MakeJob(json));
        return task.IsCompleted() && !task.IsFaulted();
    }
};

TEST_F(JobFramework, ClassIsFoundByTypeWithOnlyItsFirstCharacterCaseFree) {
    // The type goes into the class name twice, with its first character raised: "sceneTransition"
    // gives SceneTransitionJob and ZoSceneTransitionJob.
    EXPECT_EQ(ZoJobFactory::GetJobName("sceneTransition"),
              "Render.Scenes.Jobs.SceneTransitionJob.ZoSceneTransitionJob");
    // "Record" and "record" meet in the same name once the first character is raised, but "recorD"
    // stays different. "scene" has no class to create here.
    struct Case {
        const char* type;
        bool found;
    } cases[] = {{"record", true}, {"Record", true}, {"RECORD", false}, {"recorD", false}, {"scene", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZoJobFactory::NewJob(MakeJob(std::string(R"({"type": ")") + c.type + "\"}")) != nullptr, c.found)
            << c.type;
    }
    // An unknown type gives null, but an empty one is an error, as it has no first character to
    // raise.
    EXPECT_THROW(ZoJobFactory::NewJob(MakeJob(R"({"type": ""})")), std::invalid_argument);
}

TEST_F(JobFramework, RunSinglyLogsAMissingClassAndFailsOnAnEmptyType) {
    auto scene = Host();
    // A missing class is logged and the task still succeeds, so a caller cannot tell from the task
    // that nothing ran.
    EXPECT_TRUE(RunOne(scene.get(), R"({"type": "RECORD"})"));
    EXPECT_TRUE(console.Contains("Cannot create new job named RECORD"));
    EXPECT_TRUE(RunOne(scene.get(), R"({"type": "scene"})"));
    EXPECT_TRUE(console.Contains("Cannot create new SceneJob"));
    EXPECT_FALSE(console.Contains("Cannot create new job named scene"));

    // The exception does not leave the call itself. It is stored in the task and comes out again
    // at Result().
    auto task = ZoJobFactory::RunJobAsync(scene.get(), MakeJob(R"({"type": ""})"));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::invalid_argument);
}

TEST_F(JobFramework, IsActiveReadsOnlyTrueAndFalse) {
    auto scene = Host();
    // A job without the field is active. Text is compared without regard to case or outer spaces,
    // so " True " runs, while "no" and even "1" count as inactive.
    struct Case {
        const char* field;
        bool runs;
    } cases[] = {{"", true},          {R"(, "isActive": "true")", true}, {R"(, "isActive": " True ")", true},
                 {R"(, "isActive": "false")", false}, {R"(, "isActive": "FALSE")", false},
                 {R"(, "isActive": "no")", false},    {R"(, "isActive": "1")", false}};
    for (const auto& c : cases) {
        JobLog().clear();
        // An inactive job also completes without a fault, so the size of the log is what tells the
        // rows apart.
        EXPECT_TRUE(RunOne(scene.get(), std::string(R"({"type": "record", "_cid": "j")") + c.field + "}"));
        EXPECT_EQ(JobLog().size(), c.runs ? 1u : 0u) << c.field;
    }
}

TEST_F(JobFramework, DeferredJobsRunFromTheScenesTimers) {
    // An unreadable delay ("abc") runs the job at once and sets no timer, while useAsync defers it
    // even without a delay. With repeat 3 and delay 1000 the runs fall at about 1000, 2000 and
    // 3000 ms; with delay 0 the three are done by 10 ms. Repeat 0 still runs once, and a negative
    // count does not stop by itself.
    struct Case {
        const char* fields;
        int ranAtOnce;
        std::vector<std::pair<int, int>> runsAfterMs;  // (ms from the start, runs by then)
    } cases[] = {
        {R"("delay": "abc")", 1, {{100, 1}}},
        {R"("delay": "1500")", 0, {{1400, 0}, {1600, 1}, {5000, 1}}},
        {R"("useAsync": true)", 0, {{10, 1}, {500, 1}}},
        {R"("repeat": "3", "delay": "0")", 0, {{10, 3}, {500, 3}}},
        {R"("repeat": "0", "delay": "100")", 0, {{50, 0}, {150, 1}, {1000, 1}}},
        {R"("repeat": "3", "delay": "1000")", 0, {{900, 0}, {1100, 1}, {2100, 2}, {3100, 3}, {6000, 3}}},
        {R"("repeat": "-5", "delay": "0")", 0, {{10, 1}, {50, 5}}},
    };
    for (const auto& c : cases) {
        JobLog().clear();
        auto scene = Host();
        ASSERT_TRUE(RunOne(scene.get(), std::string(R"({"type": "record", "_cid": "d", )") + c.fields + "}"));
        EXPECT_EQ(static_cast<int>(JobLog().size()), c.ranAtOnce) << c.fields;
        int elapsed = 0;
        for (const auto& [at, runs] : c.runsAfterMs) {
            // The times in the table count from the start, but RunFor takes a step: 1400, 1600 and
            // 5000 become 1400, 200 and 3400.
            RunFor(at - elapsed);
            elapsed = at;
            EXPECT_EQ(static_cast<int>(JobLog().size()), runs) << c.fields << " at " << at << " ms";
        }
        // A timer that has finished its runs stays in the list: the 1500 ms job ran once, yet
        // _timers is still filled at 5000 ms. An empty list therefore means that no timer was made
        // at all.
        EXPECT_EQ(scene->_timers.empty(), c.ranAtOnce == 1) << c.fields;
        scene->RecycleOrClear();
    }
}

TEST_F(JobFramework, AnEndlessTimerStopsWhenTheSceneIsRecycled) {
    auto scene = Host();
    ASSERT_TRUE(RunOne(scene.get(), R"({"type": "record", "_cid": "e", "repeat": "-1", "delay": "0"})"));
    // With delay 0 the endless timer fires once a frame, so four frames give four entries.
    Frames(4);
    EXPECT_EQ(JobLog().size(), 4u);
    scene->RecycleOrClear();
    EXPECT_TRUE(scene->_timers.empty());
    Frames(4);
    EXPECT_EQ(JobLog().size(), 4u);
}

TEST_F(JobFramework, ADeferredJobOfASceneThatIsGoneDoesNotRun) {
    auto scene = Host();
    ASSERT_TRUE(RunOne(scene.get(), R"({"type": "record", "_cid": "late", "delay": "100"})"));
    Forget(scene);
    // The local pointer has to go as well, since holding it would keep the scene alive and the
    // timer would have a scene to run on.
    scene.reset();
    RunFor(300);
    EXPECT_TRUE(JobLog().empty());
}

TEST_F(JobFramework, NestedListLogsAFailureAndGoesOnToTheSceneJobs) {
    auto scene = Make(R"({"uuid": "S", "type": "stay"})");
    scene->SetAndStart();
    // The list holds a good job, one that throws, one without a class, a scene job and another
    // good job, to show that none of them ends the run.
    auto task = ZoJobFactory::RunJobsAsync(scene.get(), Jobs(R"([
        {"type": "record", "_cid": "1"},
        {"type": "fail", "_cid": "2"},
        {"type": "nothing", "_cid": "3"},
        {"type": "scene", "for": "to", "to": "X", "event": "auto"},
        {"type": "record", "_cid": "4"}])"),
                                          "element", AppPack());
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"1", "4"}));
    EXPECT_TRUE(console.Contains("job 2 broke"));
    // Unlike RunJobAsync, the list runner passes over an unknown type without this message.
    EXPECT_FALSE(console.Contains("Cannot create new job named nothing"));
    // Scope "element": the first scene job's "for" decides, whatever the scene's own type.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].payload.to, "X");

    // A null list is an argument error reported through the task, whereas an empty list is valid
    // and completes at once.
    auto missing = ZoJobFactory::RunJobsAsync(scene.get(), nullptr, "element", AppPack());
    EXPECT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), std::invalid_argument);
    auto empty = ZoJobFactory::RunJobsAsync(scene.get(), MakeList<Job>(), "element", AppPack());
    EXPECT_TRUE(empty.IsCompleted());
    EXPECT_FALSE(empty.IsFaulted());
}

TEST_F(JobFramework, ANestedListWaitsForEachJobInTurn) {
    auto scene = Host();
    auto task = ZoJobFactory::RunJobsAsync(
        scene.get(), Jobs(R"([{"type": "wait", "_cid": "w"}, {"type": "record", "_cid": "after"}])"), "element",
        AppPack());
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"w:start"}));
    // No frame passes between the release and the checks, so the rest of the list must run inside
    // Release.
    WaitJob::Release();
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(JobLog(), (std::vector<std::string>{"w:start", "w:end", "after"}));
}

// Reads the template parameters a job sees.
class PropsJob : public ZoJob {
public:
    // The job object is made by the factory and out of the test's reach, so the table is left in a
    // static that the test resets at the end.
    static JsonMap& Seen() {
        static JsonMap seen;
        return seen;
    }
    void Execute(ZoScene* scene) override { Seen() = GetMergedProps(scene); }
};

TEST_F(JobFramework, PackPropsOverrideSceneProps) {
    // Registered as "Props", the class is found by the type "props" through the raised first
    // character. The registry outlives the test, hence the Unregister below.
    ZoJobFactory::Register<PropsJob>("Props");
    auto scene = Host();
    *scene->props = Json::parse(R"({"a": 1, "shared": "scene", "deep": {"n": 1}})");
    AppPack pack;
    pack._props = MakeJsonMap(Json::parse(R"({"shared": "pack", "p": true})"));
    auto task = ZoJobFactory::RunJobsAsync(scene.get(), Jobs(R"([{"type": "props"}])"), "element", pack);
    ASSERT_TRUE(PropsJob::Seen());
    // Both tables hold "shared" and the pack's value wins; "a" and "deep" come from the scene and
    // "p" from the pack.
    EXPECT_EQ(*PropsJob::Seen(), Json::parse(R"({"a": 1, "shared": "pack", "deep": {"n": 1}, "p": true})"));
    (*PropsJob::Seen())["deep"]["n"] = 2;
    // Writing n=2 into the merged table, one level down, leaves the scene at 1, so the merge has
    // to copy nested values too.
    EXPECT_EQ(*scene->props, Json::parse(R"({"a": 1, "shared": "scene", "deep": {"n": 1}})"));

    // A job run without a pack sees the scene's props.
    (void)ZoJobFactory::RunJobsAsync(scene.get(), Jobs(R"([{"type": "props"}])"), "element", AppPack());
    EXPECT_EQ((*PropsJob::Seen())["shared"], "scene");
    ZoJobFactory::Unregister("Props");
    PropsJob::Seen().reset();
}

TEST_F(JobFramework, HashKeyJoinsSceneUuidAndCid) {
    auto scene = Host();
    auto job = std::dynamic_pointer_cast<ZoJob>(ZoJobFactory::NewJob(MakeJob(R"({"type": "record", "_cid": "c7"})")));
    ASSERT_TRUE(job);
    // The uuid "S" and the _cid "c7" are joined without a separator. Without a scene the _cid
    // alone is the key.
    EXPECT_EQ(job->GetHashKey(scene.get()), "Sc7");
    EXPECT_EQ(job->GetHashKey(nullptr), "c7");
}

}  // namespace
}  // namespace SceneTests
