/*
 * Covers the jobs that change variables: db jobs write to the database, prop jobs to the scene's
 * props, and a pack runs db jobs with parameters of its own. WatchedScene supplies the props used
 * in the templates and collects the fired paths, so a test can check both the stored value and who
 * was told about it.
 */
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

class VariableJobs : public JobKindsTest {
protected:
    std::shared_ptr<ZoScene> WatchedScene() {
        auto scene = Staged(R"({"uuid": "S"})");
        (*scene->props)["who"] = "Ann";
        (*scene->props)["slot"] = "score";
        scene->FireWatchHandler = [this](const std::string& path) { fired.push_back(path); };
        return scene;
    }
    std::vector<std::string> fired;
};

TEST_F(VariableJobs, ADbJobWritesTheEvaluatedTextAtTheEvaluatedPath) {
    auto scene = WatchedScene();
    // The leading "$" marks a text to be evaluated and is not part of the result: "$${slot}" gives
    // "score" and "$hi ${who}" gives "hi Ann".
    EXPECT_TRUE(Run(scene.get(), R"({"type": "db", "to": "$${slot}", "from": {"from": "$hi ${who}"}})"));
    EXPECT_EQ(DbValue("score"), "hi Ann");
    EXPECT_EQ(fired, std::vector<std::string>{"score"});
    EXPECT_TRUE(scene->needRenderAll);

    // A number is written as its text; a blank target writes nothing and fires nothing.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "db", "to": "n", "from": {"from": 12}})"));
    EXPECT_EQ(DbValue("n"), "12");
    fired.clear();
    EXPECT_TRUE(Run(scene.get(), R"({"type": "db", "to": " ", "from": {"from": "x"}})"));
    EXPECT_TRUE(fired.empty());
    // While a save slot is restored the scene's db jobs do nothing.
    scene->skipDBJob = true;
    EXPECT_TRUE(Run(scene.get(), R"({"type": "db", "to": "score", "from": {"from": "lost"}})"));
    EXPECT_EQ(DbValue("score"), "hi Ann");
    EXPECT_TRUE(fired.empty());
}

TEST_F(VariableJobs, APackDbPathPropIsPutIntoTheFromText) {
    Game::staticData.app.packs = FromJson<List<AppPack>>(Json::parse(R"([{"_cid": "inc", "type": "jobs",
        "props": {"target": {"name": "target", "type": "dbPathFor:number"}, "label": {"name": "label", "type": "text"}},
        "jobs": [{"type": "db", "to": "bank", "from": {"from": "$${target}/${label}"}}]}])"));
    auto scene = WatchedScene();
    // Evaluating the pack's from text takes two steps for target: the parameter gives "coins", and
    // the row of that name gives 4.
    Db::Set("coins", "4");
    EXPECT_TRUE(Run(scene.get(), R"({"type": "pack", "_cid": "p", "key": "inc", "params": {"target": "coins", "label": "x"}})"));
    // "target" became the path it names and read the variable there; "label" gave its value.
    EXPECT_EQ(DbValue("bank"), "4/x");
    // Only the path written is fired; reading coins adds nothing.
    EXPECT_EQ(fired, std::vector<std::string>{"bank"});
}

TEST_F(VariableJobs, APropJobSetsBothPropTables) {
    auto scene = WatchedScene();
    EXPECT_TRUE(Run(scene.get(), R"({"type": "prop", "to": "greeting", "from": {"from": "$hello ${who}"}})"));
    // The value must be in props and in propsT alike, and the scene is marked for a full render.
    EXPECT_EQ((*scene->props)["greeting"], "hello Ann");
    EXPECT_EQ((*scene->propsT)["greeting"], "hello Ann");
    EXPECT_TRUE(scene->needRenderAll);
}

}  // namespace
}  // namespace JobTests
