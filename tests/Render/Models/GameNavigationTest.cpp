/*
 * Checks how the next scene is found in a tree that is stored as a flat list, where parent and seq
 * give each scene its place. Make turns a short JSON list into game data, and the helpers return
 * just the uuid of the scene that follows, so one expectation is one step of the walk. The cases
 * go from plain folders over branch containers to loops, then to the subtree test, the lookups and
 * Destroy. Game data and debug switch are static, so the fixture restores them after each case.
 */
#include <gtest/gtest.h>

#include "Render/Models/Game.h"
#include "Render/Utils/LogLog.h"
#include "tests/support/TestSupport.h"

using Engine::Json;
using namespace Render;

namespace {

// Builds the game data from a compact scene list: uuid, type, seq, parent (null for top level).
class GameNavigation : public ::testing::Test {
protected:
    void SetUp() override {
        // The switch outlives the case, so its old value is kept for TearDown. It is turned on
        // because many cases look for log lines.
        savedDebug = LogLog::enableDebug.load();
        LogLog::enableDebug = true;
        Engine::Console::SetQuiet(true);
    }
    void TearDown() override {
        Engine::Console::SetQuiet(false);
        LogLog::enableDebug = savedDebug;
        Game::staticData = Root{};
    }

    // Only "scenes" is filled, so the game data starts without a plugin list.
    Game Make(const char* scenesJson) {
        Json doc = Json::object();
        doc["scenes"] = Json::parse(scenesJson);
        return Game(FromJson<Root>(doc));
    }
    // An unknown uuid gives a scene without uuid and a log line, not an exception.
    static Game::Scene ByUuid(const Game& game, const char* uuid) { return game.FindSceneByUuid(std::string(uuid)); }
    static OptStr NextOf(const Game& game, const char* uuid) { return game.NextScene(ByUuid(game, uuid), true).uuid; }
    static OptStr First(const Game& game) {
        Game::Scene start;
        // With no parent and seq -1 this scene stands before the top-level scenes of the lists
        // here, whose seq starts at 0. What follows it is therefore the first scene of the story.
        start.seq = -1;
        return game.NextScene(start, true).uuid;
    }

    bool savedDebug = false;
};

// The tree is A, then folder B with C and D. C is listed before its folder on purpose of order:
// only seq and parent_uuid decide, not the place in the list.
const char* kFolders = R"([
    {"uuid": "A", "type": "default", "seq": 0},
    {"uuid": "C", "type": "default", "seq": 0, "parent_uuid": "B"},
    {"uuid": "B", "type": "folder", "seq": 1},
    {"uuid": "D", "type": "default", "seq": 1, "parent_uuid": "B"}
])";

const char* kBranches = R"([
    {"uuid": "O", "type": "options", "seq": 0},
    {"uuid": "P", "type": "default", "seq": 0, "parent_uuid": "O"},
    {"uuid": "p1", "type": "default", "seq": 0, "parent_uuid": "P"},
    {"uuid": "p2", "type": "default", "seq": 1, "parent_uuid": "P"},
    {"uuid": "Q", "type": "default", "seq": 1, "parent_uuid": "O"},
    {"uuid": "q1", "type": "default", "seq": 0, "parent_uuid": "Q"},
    {"uuid": "I", "type": "if", "seq": 1},
    {"uuid": "T", "type": "default", "seq": 0, "parent_uuid": "I"},
    {"uuid": "t1", "type": "default", "seq": 0, "parent_uuid": "T"},
    {"uuid": "E", "type": "default", "seq": 1, "parent_uuid": "I"},
    {"uuid": "R", "type": "default", "seq": 2}
])";

}  // namespace

TEST_F(GameNavigation, FoldersAreEnteredAndLeft) {
    Game game = Make(kFolders);
    EXPECT_EQ(First(game), "A");
    // Folder B comes after A but is never a result itself: the walk enters it and returns its
    // first child.
    EXPECT_EQ(NextOf(game, "A"), "C");
    EXPECT_EQ(NextOf(game, "C"), "D");
    TestSupport::ConsoleCapture console;
    // D is the last child of B and nothing follows B on the top level, so the walk ends without a
    // scene.
    EXPECT_FALSE(NextOf(game, "D"));
    EXPECT_TRUE(console.Contains("NextScene Not Found!"));
}

TEST_F(GameNavigation, BranchContainersAreLeftAtTheEndOfABranch) {
    Game game = Make(kBranches);
    EXPECT_EQ(NextOf(game, "p1"), "p2");
    EXPECT_EQ(NextOf(game, "p2"), "I");  // not Q
    EXPECT_EQ(NextOf(game, "q1"), "I");
    EXPECT_EQ(NextOf(game, "t1"), "R");  // not E
}

TEST_F(GameNavigation, EmptyAndNestedFoldersAndTheFirstScene) {
    Game game = Make(R"([
        {"uuid": "F0", "type": "folder", "seq": 0},
        {"uuid": "F1", "type": "folder", "seq": 0, "parent_uuid": "F0"},
        {"uuid": "a", "type": "default", "seq": 0, "parent_uuid": "F1"},
        {"uuid": "Empty", "type": "folder", "seq": 1},
        {"uuid": "b", "type": "default", "seq": 2},
        {"uuid": "hidden", "type": "default", "seq": 3, "parent_uuid": ""},
        {"uuid": "lost", "type": "default", "seq": 0, "parent_uuid": "ghost"}
    ])");
    EXPECT_EQ(First(game), "a");         // descends through two folders
    EXPECT_EQ(NextOf(game, "a"), "b");   // leaves both, skips the empty folder
    EXPECT_FALSE(NextOf(game, "b"));     // an empty parent is not the top level
    TestSupport::ConsoleCapture console;
    // No scene follows lost under its parent, so the walk has to climb, and the parent "ghost"
    // does not exist.
    EXPECT_FALSE(NextOf(game, "lost"));
    EXPECT_TRUE(console.Contains("parent scene not found"));
    EXPECT_TRUE(console.Contains("FindSceneByUuid not found ghost"));
}

TEST_F(GameNavigation, FoldersWithoutUuidAreEmpty) {
    // Scenes without parent are the top level, never the content of a folder without uuid.
    Game game = Make(R"([
        {"name": "no uuid", "type": "folder", "seq": 0},
        {"uuid": "a", "type": "default", "seq": 1},
        {"uuid": "F", "type": "folder", "seq": 2},
        {"name": "inner, no uuid", "type": "folder", "seq": 0, "parent_uuid": "F"},
        {"uuid": "b", "type": "default", "seq": 1, "parent_uuid": "F"},
        {"uuid": "c", "type": "default", "seq": 3}
    ])");
    // If the missing uuid of the folder were matched with missing parents, the whole top level
    // would count as its content, the folder itself included.
    EXPECT_EQ(First(game), "a");
    // Inside F the folder without uuid is passed over as well, and b, the next by seq, is
    // returned.
    EXPECT_EQ(NextOf(game, "a"), "b");
    EXPECT_EQ(NextOf(game, "b"), "c");
    Game alone = Make(R"([{"type": "folder", "seq": 0}])");
    EXPECT_FALSE(First(alone));
}

TEST_F(GameNavigation, CyclicTreesEndTheWalk) {
    // Each list holds a ring of parents, so a walk could go round in it without end. It has to
    // stop with no scene and a log line.
    struct Case {
        const char* scenes;
        const char* from;
    } cases[] = {
        // a folder that is its own first child
        {R"([{"uuid": "X", "type": "folder", "seq": 0, "parent_uuid": "X"}])", "X"},
        // two folders, each the first child of the other
        {R"([{"uuid": "G", "type": "folder", "seq": 0, "parent_uuid": "H"},
             {"uuid": "H", "type": "folder", "seq": 0, "parent_uuid": "G"}])", "G"},
        // a scene whose parent is itself
        {R"([{"uuid": "S", "type": "default", "seq": 0, "parent_uuid": "S"}])", "S"},
        // two folders that hold each other
        {R"([{"uuid": "M", "type": "folder", "seq": 5, "parent_uuid": "N"},
             {"uuid": "N", "type": "folder", "seq": 5, "parent_uuid": "M"},
             {"uuid": "m", "type": "default", "seq": 0, "parent_uuid": "M"}])", "m"},
    };
    for (const auto& c : cases) {
        Game game = Make(c.scenes);
        // Made anew for each tree, so a message from the one before cannot satisfy this check.
        TestSupport::ConsoleCapture console;
        EXPECT_FALSE(game.NextScene(ByUuid(game, c.from), true).uuid) << c.scenes;
        EXPECT_TRUE(console.Contains("the scene tree loops")) << c.scenes;
    }
}

TEST_F(GameNavigation, SubtreeTest) {
    Game game = Make(kBranches);
    EXPECT_TRUE(game.CheckSceneInScene(ByUuid(game, "O"), ByUuid(game, "P")));
    // The container is the first argument. The search goes down through the levels: q1 is in Q,
    // and Q is in O.
    EXPECT_TRUE(game.CheckSceneInScene(ByUuid(game, "O"), ByUuid(game, "q1")));
    EXPECT_FALSE(game.CheckSceneInScene(ByUuid(game, "O"), ByUuid(game, "t1")));
    EXPECT_FALSE(game.CheckSceneInScene(ByUuid(game, "O"), ByUuid(game, "O")));
    EXPECT_FALSE(game.CheckSceneInScene(ByUuid(game, "p1"), ByUuid(game, "p2")));  // no children

    Game loop = Make(R"([{"uuid": "M", "seq": 0, "parent_uuid": "N"},
                         {"uuid": "N", "seq": 0, "parent_uuid": "M"},
                         {"uuid": "x", "seq": 0}])");
    TestSupport::ConsoleCapture console;
    // x lies outside the ring of M and N, so the search goes through the ring without finding it
    // and must notice that it is back at the start.
    EXPECT_FALSE(loop.CheckSceneInScene(ByUuid(loop, "M"), ByUuid(loop, "x")));
    EXPECT_TRUE(console.Contains("the scene tree loops"));
    // M holds N and N holds M, so here a scene is inside itself, which O above is not.
    EXPECT_TRUE(loop.CheckSceneInScene(ByUuid(loop, "M"), ByUuid(loop, "M")));
}

TEST_F(GameNavigation, LookupsPluginsAndDestroy) {
    Game game = Make(kFolders);
    TestSupport::ConsoleCapture console;
    EXPECT_FALSE(ByUuid(game, "nope").uuid);
    EXPECT_TRUE(console.Contains("FindSceneByUuid not found nope"));
    EXPECT_FALSE(game.FindPluginByUuid(std::string("menu")).id);
    EXPECT_TRUE(console.Contains("FindPluginByUuid not found menu"));

    Game::Scene menu;
    menu.id = "menu";
    menu.name = "first";
    game.AddPlugin(std::string("menu"), menu);  // no plugin list yet
    menu.name = "second";
    // The same key a second time replaces the entry, so together with the advertisement there are
    // two plugins and not three.
    EXPECT_EQ(game.AddPlugin(std::string("menu"), menu).name, "second");
    Game::Scene ad;
    ad.id = "advertisement";
    game.AddPlugin(std::string("advertisement"), ad);
    ASSERT_EQ(Game::GetData().plugins->size(), 2u);
    EXPECT_EQ(game.FindPluginByUuid(std::string("menu")).name, "second");

    // Asked before Destroy so that an answer for B is already in the cache when the data changes.
    EXPECT_TRUE(game.CheckSceneInScene(ByUuid(game, "B"), ByUuid(game, "D")));
    game.Destroy();
    EXPECT_FALSE(Game::GetData().scenes);
    EXPECT_FALSE(Game::GetData().plugins);
    // The new data reuses the uuid B with another child, so an old cache entry for B would now be
    // wrong.
    Game::GetData() = FromJson<Root>(Json::parse(R"({"scenes": [{"uuid": "B"}, {"uuid": "Z", "parent_uuid": "B"}]})"));
    // The subtree cache was emptied with the data.
    EXPECT_FALSE(game.CheckSceneInScene(ByUuid(game, "B"), ByUuid(game, "D")));
    // D is gone from the new data and its lookup gives a scene without uuid. Finding Z is what
    // shows that the children of B were collected again.
    EXPECT_TRUE(game.CheckSceneInScene(ByUuid(game, "B"), ByUuid(game, "Z")));
}
