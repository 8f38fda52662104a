/*
 * Checks the rules that the system tables add to plain table access: default values and volumes
 * for settings, unlocking of CGs, a cap on the log, and save slots found by key. Most of them go
 * through UpdateOrCreateOne, which takes the conditions first and the fields second, and either
 * changes the matching row or adds one. The tables differ in the dates they stamp on a new row.
 * Settings read their first volumes from the global game data, and the CG check also reads the
 * settings row, so those tests set up both sides.
 */
#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/Env.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Models/Game.h"
#include "tests/Render/Database/DbFixture.h"

using Engine::Json;

namespace {

class SysTables : public DbFixture {
protected:
    void TearDown() override {
        // The game data is static and outlives the test, so volumes set here would otherwise carry
        // over into the next one.
        Render::Game::staticData = Render::Root{};
        DbFixture::TearDown();
    }
};

}  // namespace

TEST_F(SysTables, NewEnvRowTakesTheDefaults) {
    Render::Game::staticData = Render::Root{};  // no render settings: every volume 0.6
    auto row = Render::Sys::Env().UpdateOrCreateOne({{"id", 1}}, {{"id", 1}, {"language", "en"}});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["language"], "en");
    const std::pair<const char*, Json> expected[] = {
        {"cg", 0}, {"music", 0.6}, {"sound", 0.6}, {"voice", 0.6}, {"video", 0.6}, {"resolutionType", 1},
        {"resolutionWidth", 1920}, {"resolutionHeight", 1080}, {"autoplay", 0}, {"autoplayDelay", 1000}};
    for (const auto& [name, value] : expected) EXPECT_EQ((*row)[name], value) << name;
    EXPECT_TRUE(row->contains("created_at"));
    // A new settings row gets only its creation date. The second date appears with the first
    // update, unlike in the save table, which stamps both at once.
    EXPECT_FALSE(row->contains("updated_at"));

    // An update keeps the row and stamps it.
    auto updated = Render::Sys::Env().UpdateOrCreateOne({{"id", 1}}, {{"autoplay", 1}});
    EXPECT_EQ((*updated)["autoplay"], 1);
    EXPECT_EQ((*updated)["created_at"], (*row)["created_at"]);
    EXPECT_TRUE(updated->contains("updated_at"));
    EXPECT_EQ(Render::Sys::Env().Get().size(), 1u);
}

TEST_F(SysTables, EnvVolumesComeFromTheGameData) {
    Render::Game::staticData = Render::Root::Parse(
        R"({"app": {"meta": {"render": {"initSysVolume": {"music": "0.3", "sound": "abc", "voice": ""}}}}})");
    // The music volume passed here wins over the "0.3" in the game data. The other volumes are
    // taken from there, where they are stored as text.
    auto row = Render::Sys::Env().UpdateOrCreateOne({{"id", 1}}, {{"id", 1}, {"music", 1.0}});
    EXPECT_EQ((*row)["music"], 1.0);  // given: kept
    EXPECT_EQ((*row)["sound"], 0.0);  // not a number
    EXPECT_EQ((*row)["voice"], 0.6);  // blank
    EXPECT_EQ((*row)["video"], 0.6);  // absent key
    EXPECT_EQ(Render::Sys::Env::InitialVolume(std::string("0.25")), 0.25);
}

TEST_F(SysTables, CgUnlock) {
    Render::Sys::Cg cg;
    // Text ids match integer ones, and the text "True" counts as unlocked. A row without the field
    // is locked, and so is id 9, which has no row.
    cg.Set(Json::parse(R"([{"id": "1", "unlock": true}, {"id": "2", "unlock": "True"},
                           {"id": "3", "unlock": false}, {"id": "4"}])"));
    struct Case { int id; bool unlocked; };
    const Case cases[] = {{1, true}, {2, true}, {3, false}, {4, false}, {9, false}};
    for (const auto& c : cases) EXPECT_EQ(cg.IsUnlock(c.id), c.unlocked) << c.id;

    // cg 1 in the env row unlocks every CG, also ids without a row; "1" as text counts too.
    for (const Json& all : {Json(1), Json("1")}) {
        Render::Sys::Env().Set(Json::array({{{"id", 1}, {"cg", all}}}));
        for (const auto& c : cases) EXPECT_TRUE(cg.IsUnlock(c.id)) << c.id;
    }
    // With the global switch at 0 the answer comes from the rows again, and row 1 is still
    // unlocked.
    Render::Sys::Env().Set(Json::array({{{"id", 1}, {"cg", 0}}}));
    EXPECT_TRUE(cg.IsUnlock(1));

    // Reset keeps the rows and writes false into each, including row 4, which had no such field
    // before.
    cg.Reset();
    for (const auto& row : cg.Get()) EXPECT_EQ(row["unlock"], false);
    EXPECT_FALSE(cg.IsUnlock(1));
}

TEST_F(SysTables, CgUpdateOrCreateStampsOneDate) {
    Render::Sys::Cg cg;
    auto created = cg.UpdateOrCreateOne({{"id", 5}}, {{"id", 5}, {"unlock", true}});
    EXPECT_TRUE(created->contains("created_at"));
    EXPECT_FALSE(created->contains("updated_at"));
    auto updated = cg.UpdateOrCreateOne({{"id", 5}}, {{"unlock", false}});
    EXPECT_TRUE(updated->contains("updated_at"));
    EXPECT_EQ(cg.Get().size(), 1u);
}

TEST_F(SysTables, GameLogKeepsTheLatestHundred) {
    Render::Sys::GameLog log;
    EXPECT_EQ(log.InsertOne({{"title", "first"}})["id"], 1);

    Json rows = Json::array();
    // Fills the table exactly to the cap with ids 1 to 100. The next insert gets 101 and pushes
    // out id 1, leaving 2 to 101.
    for (int i = 1; i <= 100; ++i) rows.push_back({{"id", i}});
    log.Set(rows);
    EXPECT_EQ(log.InsertOne({{"title", "t"}})["id"], 101);
    auto after = log.Get();
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after.front()["id"], 2);
    EXPECT_EQ(after.back()["id"], 101);

    // A table that grew beyond the cap elsewhere is brought back to it.
    rows.push_back({{"id", 101}});
    rows.push_back({{"id", 102}});
    log.Set(rows);
    log.InsertOne({{"title", "t"}});
    after = log.Get();
    ASSERT_EQ(after.size(), 100u);
    EXPECT_EQ(after.front()["id"], 4);
    EXPECT_EQ(after.back()["id"], 103);
}

TEST_F(SysTables, SaveSlotsAreFoundByKey) {
    Render::Sys::Save save;
    auto created = save.UpdateOrCreateOne({{"key", "3"}}, {{"key", "3"}, {"snapshot", "a"}});
    EXPECT_EQ((*created)["created_at"], (*created)["updated_at"]);
    // In this table FindById takes the slot number and compares it with the "key" field, so 3
    // finds the text key "3".
    EXPECT_EQ(save.FindById(3)->at("snapshot"), "a");
    EXPECT_FALSE(save.FindById(4));

    auto updated = save.UpdateOrCreateOne({{"key", "3"}}, {{"key", "3"}, {"snapshot", "b"}});
    EXPECT_EQ((*updated)["snapshot"], "b");
    // Saving into a used slot replaces the snapshot in the same row and keeps the first creation
    // date.
    EXPECT_EQ((*updated)["created_at"], (*created)["created_at"]);
    EXPECT_EQ(save.Get().size(), 1u);

    save.Clear();
    EXPECT_EQ(save.Get(), Json::array());
}
