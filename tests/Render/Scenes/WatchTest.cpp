/*
 * Checks how a scene turns the placeholders in its watch jobs into a table of paths, and how a
 * write to a path runs the jobs filed under it. After a first test of key extraction alone, the
 * tests stage a scene from JSON, call SetWatch to build the table, then pass a path to
 * WatchHandler, directly or through FireWatchHandler after a db job. Record jobs leave their _cid
 * in JobLog, which shows what ran and in which order.
 */
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

using Watches = JobKindsTest;

// A watch "if" job that always holds, reading `path`, and runs `jobs`.
std::string WatchIf(const std::string& cid, const std::string& path, const std::string& jobs) {
    // Both sides of the condition read the same path, so they are equal whatever the database
    // holds. The arguments are spliced in unescaped, and `jobs` has to be the text of a whole JSON
    // array.
    return R"({"_cid": ")" + cid + R"(", "type": "if", "ifs": [{"conds": [{"a": {"from": "$${)" + path +
           R"(}"}, "b": {"from": "$${)" + path + R"(}"}, "op": "="}], "jobs": )" + jobs + "}]}";
}

TEST_F(Watches, KeysComeFromTheTextsEachJobTypeReads) {
    struct Case {
        const char* job;
        std::vector<std::string> keys;
    } cases[] = {
        {R"({"type": "element", "payload": {"url": "/img/${pic}.png", "text": "$${a} and ${b.c}${a}",
            "style": {"anchor": [1, 2], "left": "${x}", "top": " "},
            "effects": [{"tweenConfig": {"props": {"zoom": "${z}", "alpha": ""}}}]}})",
         {"pic", "a", "b.c", "a", "x", "z"}},
        {R"({"type": "if", "ifs": [{"conds": [{"a": {"from": "$${sys.env.language.1}"}, "b": {"from": 3}},
            {"a": {"from": ["${no}"]}, "b": {"from": {"k": "${no}"}}}]}, {"conds": [{"b": {"from": "${list[0]}"}}]}]})",
         {"sys.env.language.1", "list[0]"}},
        {R"({"type": "plugin", "params": {"p": "$${score}", "n": 4, "o": {"q": "${no}"}}})", {"score"}},
        {R"({"type": "db", "to": "score", "from": {"from": "$${score}"}})", {}},
        {R"({"type": "element", "payload": {"text": "no placeholder"}})", {}},
    };
    // The comparison covers order and duplicates: "a" appears twice in the first row because the
    // text names it twice. Condition sides and plugin params count only when they are direct
    // strings, so the "${no}" inside arrays and objects gives no key.
    for (const Case& c : cases) EXPECT_EQ(ZoScene::WatchKeys(J(c.job)), c.keys) << c.job;
}

TEST_F(Watches, TheTableHoldsNormalizedPathsAndEachCidOncePerPath) {
    auto scene = Staged(R"({"uuid": "S", "watch": [)" + WatchIf("w1", "score", "[]") + "," +
                        R"({"_cid": "w2", "type": "element", "payload": {"text": "$${score} ${db.base.score.1}"}},
                           {"type": "element", "payload": {"text": "$${score}"}},
                           {"type": "element", "payload": {"text": "$${score}"}}]})");
    scene->SetWatch();
    // "score" and "db.base.score.1" are two spellings of one path, so a single entry is expected.
    // w2 names both and is still listed once, while the two jobs without a _cid are both kept,
    // since there is no id to match them by.
    ASSERT_EQ(scene->watch.size(), 1u);
    const std::vector<Job>& jobs = scene->watch["db.base.score.1"];
    std::vector<std::string> cids;
    for (const Job& j : jobs) cids.push_back(j._cid.value_or("-"));
    EXPECT_EQ(cids, (std::vector<std::string>{"w1", "w2", "-", "-"}));
}

TEST_F(Watches, AWriteRunsTheWatchersOfItsPathInShortOrFullForm) {
    auto scene = Staged(R"({"uuid": "S", "watch": [)" + WatchIf("w1", "score", R"([{"type": "record", "_cid": "score"}])") +
                        "," + WatchIf("w2", "sys.env.language.1", R"([{"type": "record", "_cid": "lang"}])") + "," +
                        WatchIf("w3", "sys.env.selectLanguage.1", R"([{"type": "record", "_cid": "select"}])") + "," +
                        R"({"_cid": "w4", "type": "db", "to": "n", "from": {"from": "$${score}"}}]})");
    scene->SetWatch();
    struct Case {
        const char* path;
        std::vector<std::string> ran;
    } cases[] = {
        {"score", {"score"}},
        {"db.base.score.1", {"score"}},
        {"base.score", {"score"}},
        {"sys.env.language.1", {"lang", "select"}},
        {"sys.env.selectLanguage.1", {"select"}},
        {"", {}},
        {"other", {}},
    };
    // A write to the language path also runs the watcher of selectLanguage, but not the other way
    // round. The log is cleared per row so that one path's jobs don't count for the next.
    for (const Case& c : cases) {
        JobLog().clear();
        scene->WatchHandler(c.path);
        EXPECT_EQ(JobLog(), c.ran) << c.path;
    }
    EXPECT_EQ(DbValue("n"), Json("<none>"));  // a db watch job never runs
}

TEST_F(Watches, AWatcherThatWritesWhatItWatchesStopsWithAnErrorLine) {
    auto scene = Staged(R"({"uuid": "S", "watch": [)" +
                        WatchIf("w1", "score", R"([{"type": "db", "to": "score", "from": {"from": "1"}},
                                                   {"type": "record", "_cid": "after"}])") + "]}");
    scene->SetWatch();
    // The handler holds a raw pointer to the scene, so it must not be called once the scene is
    // gone.
    scene->FireWatchHandler = [s = scene.get()](const std::string& path) { s->WatchHandler(path); };
    ASSERT_TRUE(Run(scene.get(), R"({"type": "db", "to": "score", "from": {"from": "1"}})"));
    // Every write of score runs w1, which writes score again, even though the value stays "1". The
    // "after" jobs run as the nested calls return, one for each level the guard let through.
    EXPECT_EQ(JobLog().size(), static_cast<std::size_t>(ZoScene::kMaxWatchDepth));
    EXPECT_TRUE(console.Contains("S watch of db.base.score.1 stopped"));
    // The guard unwinds: a later write runs the watchers again.
    JobLog().clear();
    scene->WatchHandler("score");
    EXPECT_EQ(JobLog().size(), static_cast<std::size_t>(ZoScene::kMaxWatchDepth));
}

}  // namespace
}  // namespace JobTests
