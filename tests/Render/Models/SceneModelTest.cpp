/*
 * Checks how a scene's logic is decided: single comparisons, the branches of if jobs, and the
 * click job a scene is given when it is wrapped. Small helpers turn JSON text into conditions and
 * job lists, so the cases differ only in their data. RunIfJobs picks a list of jobs and
 * RunSceneIfJobs a target scene, both by testing conditions of the same form. The last cases also
 * look at the game data afterwards, because wrapping a scene can change it.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Render/Models/Plugin.h"
#include "Render/Models/Scene.h"

using Engine::Json;
using namespace Render;
using Render::Models::Scene;

namespace {

// The text is parsed as JSON, so a string needs its own quotes inside the literal: "5" with quotes
// is text, 5 without them a number.
JobFrom From(const char* json) { return JobFrom{Json::parse(json)}; }

bool Cond(const char* a, const char* b, const char* op) {
    return Scene::ConditionObjParse(From(a), From(b), OptStr(op), nullptr);
}

List<Job> Jobs(const char* json) { return FromJson<List<Job>>(Json::parse(json)); }

}  // namespace

TEST(SceneConditions, TextualAndNumericComparisons) {
    // An equals sign at the start of the left side makes the comparison numeric: "=5" is below
    // "10", while plain "5" is compared as text. Against integer elements the number is truncated
    // toward zero, so -2.5 matches -2. Against fractional elements it is compared as it is, so 2.5
    // matches neither 2.4 nor 3.
    struct Case {
        const char* a;
        const char* b;
        const char* op;
        bool holds;
    } cases[] = {
        {R"("5")", R"("10")", ">", false},  // textual: order operators never hold
        {R"("=5")", R"("10")", "<", true},  // numeric
        {R"("=5")", R"("10")", ">", false},
        {R"("=3")", R"("3.0")", "=", true},
        {R"("=3")", R"("3")", ">=", true},
        {R"("=3")", R"("3")", "<=", true},
        {R"("=3")", R"("4")", "!=", true},
        {R"("abc")", R"("abc")", "=", true},
        {R"("abc")", R"("abd")", "!=", true},
        {R"("3")", R"("3.0")", "=", false},  // textual equality is ordinal
        {"5", R"("5")", "=", true},          // a JSON number reads as its text
        {"true", R"("True")", "=", true},
        {R"("abc")", R"("abc")", "~", false},
        {R"("=2")", "[1, 2, 3]", "in", true},
        {R"("=2")", R"(["2"])", "in", false},  // numeric: text elements never match
        {R"("2")", R"(["2"])", "in", true},
        {R"("2")", "[2]", "in", false},  // textual: numbers never match
        {R"("2")", R"(["1", "2"])", "oneOf", true},
        {R"("2")", R"(["1"])", "notIn", true},
        {R"("=2.5")", "[2]", "in", true},  // integer elements match the truncated number
        {R"("=2.5")", "[2.5]", "in", true},
        {R"("=2.5")", "[2.4, 3]", "in", false},
        {R"("=-2.5")", "[-2]", "in", true},
        {R"("=2")", "[2]", "notIn", false},
        {R"("=2")", "[]", "notIn", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cond(c.a, c.b, c.op), c.holds) << c.a << " " << c.op << " " << c.b;
    // Without an operator the condition does not hold, even for equal sides.
    EXPECT_FALSE(Scene::ConditionObjParse(From(R"("a")"), From(R"("a")"), std::nullopt, nullptr));
}

TEST(SceneConditions, AbsentOrObjectSidesAreErrors) {
    // Each pair has one bad side. An array is listed only on the left, since the right side of
    // "in" may be a list.
    const char* bad[][2] = {
        {"null", R"("1")"}, {R"({"x": 1})", R"("1")"}, {"[1]", R"("1")"},
        {R"("1")", "null"}, {R"("1")", R"({"x": 1})"},
    };
    for (const auto& c : bad) EXPECT_THROW(Cond(c[0], c[1], "="), std::invalid_argument) << c[0] << " " << c[1];
}

TEST(SceneIfJobs, TheFirstJobWithBranchesDecides) {
    EXPECT_FALSE(Scene::RunIfJobs(nullptr, nullptr));
    EXPECT_FALSE(Scene::RunIfJobs(MakeList<Job>(), nullptr));
    // A job without branches and one with an empty branch list are both passed over, which leaves
    // nothing to run.
    EXPECT_FALSE(Scene::RunIfJobs(Jobs(R"([{"type": "db"}, {"ifs": []}])"), nullptr));

    auto jobs = Jobs(R"([
        {"ifs": []},
        {"ifs": [
            {"type": "all", "conds": [{"a": {"from": "x"}, "b": {"from": "x"}, "op": "="},
                                      {"a": {"from": "x"}, "b": {"from": "y"}, "op": "="}], "jobs": [{"_cid": "both"}]},
            {"type": "oneOf", "conds": [{"a": {"from": "x"}, "b": {"from": "y"}, "op": "="},
                                        {"a": {"from": "x"}, "b": {"from": "x"}, "op": "="}], "jobs": [{"_cid": "either"}]}],
         "else": {"jobs": [{"_cid": "else1"}]}},
        {"ifs": [{"conds": [], "jobs": [{"_cid": "never looked at"}]}]}
    ])");
    // The first job has no branches and is skipped. In the second, "all" fails because x is not y,
    // and "oneOf" holds through its second condition. The third job is not reached, though its
    // branch would hold.
    auto chosen = Scene::RunIfJobs(jobs, nullptr);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->at(0)._cid, "either");

    auto elseOnly = Jobs(R"([{"ifs": [{"conds": [{"a": {"from": "1"}, "b": {"from": "2"}, "op": "="}]}],
                              "else": {"jobs": [{"_cid": "else1"}]}}])");
    // 1 is not 2, so no branch holds and the jobs of the else are returned.
    EXPECT_EQ(Scene::RunIfJobs(elseOnly, nullptr)->at(0)._cid, "else1");
    // An else that carries no jobs counts as no result.
    elseOnly->at(0).elseObj = JobElse{};
    EXPECT_FALSE(Scene::RunIfJobs(elseOnly, nullptr));

    // A branch without conditions always holds.
    auto always = Jobs(R"([{"ifs": [{"conds": [], "jobs": [{"_cid": "run"}]}]}])");
    EXPECT_EQ(Scene::RunIfJobs(always, nullptr)->at(0)._cid, "run");
}

TEST(SceneIfJobs, OneOfStopsAtTheFirstHoldingConditionAllEvaluatesEvery) {
    const char* good = R"({"a": {"from": "x"}, "b": {"from": "x"}, "op": "="})";
    // The null side throws as soon as this condition is evaluated, so an exception tells whether
    // it was reached.
    const char* broken = R"({"a": {"from": null}, "b": {"from": "x"}, "op": "="})";
    auto oneOf = Jobs((std::string(R"([{"ifs": [{"type": "oneOf", "conds": [)") + good + "," + broken +
                       R"(], "jobs": [{"_cid": "ok"}]}]}])").c_str());
    EXPECT_EQ(Scene::RunIfJobs(oneOf, nullptr)->at(0)._cid, "ok");
    // A branch without a type needs all its conditions, so after the good one the broken one is
    // evaluated too.
    auto all = Jobs((std::string(R"([{"ifs": [{"conds": [)") + good + "," + broken + R"(]}]}])").c_str());
    EXPECT_THROW(Scene::RunIfJobs(all, nullptr), std::invalid_argument);
    // A missing condition list is an error, whereas an empty one always holds.
    EXPECT_THROW(Scene::RunIfJobs(Jobs(R"([{"ifs": [{"jobs": []}]}])"), nullptr), std::invalid_argument);
}

TEST(SceneIfJobs, SceneTargets) {
    // A job without any branch list is no candidate, so there is no target.
    EXPECT_FALSE(Scene::RunSceneIfJobs(Jobs(R"([{"type": "scene"}])"), nullptr));
    // An empty branch list is taken too: its else decides.
    EXPECT_EQ(Scene::RunSceneIfJobs(Jobs(R"([{"ifs": [], "else": {"to": "E"}},
                                             {"ifs": [{"conds": [], "to": "later"}]}])"), nullptr),
              "E");
    auto jobs = Jobs(R"([{"ifs": [{"conds": [{"a": {"from": "=1"}, "b": {"from": "2"}, "op": ">"}], "to": "big"},
                                  {"conds": [{"a": {"from": "=1"}, "b": {"from": "2"}, "op": "<"}], "to": "small"}],
                          "else": {"to": "E"}}])");
    // 1 > 2 fails and 1 < 2 holds, so the second branch decides before the else is considered.
    EXPECT_EQ(Scene::RunSceneIfJobs(jobs, nullptr), "small");
}

TEST(SceneModel, DefaultClickJobIsAddedOncePerScene) {
    auto scenes = FromJson<List<GameScene>>(Json::parse(R"([
        {"uuid": "d", "type": "default", "mounted": [{"type": "db"}]},
        {"uuid": "has", "type": "default", "watch": [{"for": "default", "type": "scene"}], "mounted": []},
        {"uuid": "bindOnly", "type": "default", "created_bind": [{"for": "default"}], "mounted": []},
        {"uuid": "f", "type": "folder", "mounted": []},
        {"uuid": "bare", "type": "default"}
    ])"));
    // The constructor alone does the work: wrapping the record appends the click job to its
    // mounted list.
    Scene first(scenes->at(0));
    ASSERT_EQ(scenes->at(0).mounted->size(), 2u);  // added to the game data's own list
    const Job& click = scenes->at(0).mounted->at(1);
    EXPECT_EQ(click.type, "scene");
    EXPECT_EQ(click.forString, "default");
    EXPECT_EQ(click.eventName, "click");
    EXPECT_FALSE(click._cid);
    // Wrapping the same record again finds the job already there and adds nothing.
    Scene second(scenes->at(0));
    EXPECT_EQ(scenes->at(0).mounted->size(), 2u);

    Scene has(scenes->at(1));
    // A watch job for "default" already exists, so no click job is added.
    EXPECT_TRUE(scenes->at(1).mounted->empty());
    Scene bindOnly(scenes->at(2));
    EXPECT_EQ(scenes->at(2).mounted->size(), 1u);  // created_bind is not searched
    Scene folder(scenes->at(3));
    // A folder gets no click job.
    EXPECT_TRUE(scenes->at(3).mounted->empty());
    Scene bare(scenes->at(4));
    ASSERT_TRUE(bare.Mounted());
    // The record has no mounted list at all, so one is made to hold the job.
    EXPECT_EQ(bare.Mounted()->size(), 1u);
}

TEST(SceneModel, PluginsAreKnownByTheirId) {
    GameScene record;
    record.id = "menu";
    record.uuid = "u-1";
    record.type = "default";
    Plugin plugin(record);
    Scene scene(record);
    // Read through the base type, so code that handles scenes in general also gets the id for a
    // plugin.
    const AbstractBaseScene& asBase = plugin;
    EXPECT_EQ(asBase.Uuid(), "menu");
    EXPECT_EQ(scene.Uuid(), "u-1");
    // A plugin of type default gets the click job as a scene does, and only once, though the
    // record was wrapped twice.
    EXPECT_EQ(plugin.Mounted()->size(), 1u);
}
