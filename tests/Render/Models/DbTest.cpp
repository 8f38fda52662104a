/*
 * Checks the story database: paths made of database, table, field and id, reads and writes held to
 * a schema, and the system tables for settings, CGs, history and save slots. The fixture parses a
 * small story into the static game data and installs its schema, so each case starts from the
 * default rows. A case then writes through Db or straight into a table object and reads the result
 * back, often by the other way. Schema, cache, language and game data are static, so they are
 * cleared after each case.
 */
#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/Env.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Models/I18n.h"
#include "tests/Render/Database/DbFixture.h"

using Engine::Json;
using Render::Db;
using Render::Database::LocalDb;

namespace {

// The schema of a small story: "base" row 1 with bounded fields, and a three-row table.
constexpr const char* kGame = R"({
  "app": {"uuid": "story"},
  "db": {
    "base": {
      "items": {"properties": {
        "score": {"type": "integer", "minimum": 0, "maximum": 10, "default": 5},
        "big": {"type": "integer"},
        "name": {"type": "string", "maxLength": 3},
        "free": {"type": "string", "maxLength": -1},
        "flag": {"type": "boolean"},
        "bag": {"type": "object", "default": {"k": [1]}},
        "plain": {"default": "d"}
      }},
      "default": [{"id": 1, "name": "abc", "title": "Hello", "t": [{"key": "title", "lang": "en", "value": "Hi"}]}]
    },
    "items": {"default": [{"id": 1}, {"id": 2}, {"id": 3}]},
    "env": {"items": {"properties": {"music": {"type": "integer", "maximum": 0}}}}
  },
  "cg": [{"uuid": "A", "name": "first"}, {"uuid": "B", "name": "second", "thumbUrl": "b.png"}]
})";

class DbStore : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // The game data has to be filled first, since Install is given its db part. Several cases
        // later read the schema from here again to see that it has not changed.
        Render::Game::staticData = Render::Root::Parse(kGame);
        Db::Install(Render::Game::staticData.db, true);
    }
    void TearDown() override {
        // The story's state is cleared before the base fixture's TearDown, the reverse of the
        // order in SetUp.
        Db::_dbConfig = nullptr;
        Db::_cache = Render::Cache{};
        Render::I18n::locale.clear();
        Render::I18n::Destroy();
        Render::Game::staticData = Render::Root{};
        DbFixture::TearDown();
    }
    static Json Value(const std::string& path) { return Db::Get(path).value_or(Json("<none>")); }
};

}  // namespace

TEST(DbPath, FormatPath) {
    struct Case { const char* path; const char* formatted; };
    // Missing parts are filled in from the left: one part is a field of db.base, two are table and
    // field, three lack only the id, which becomes 1. Five parts are too many and give an empty
    // path. Spaces and signs such as $, braces and - are dropped, while the slash of a function
    // name and the underscore-free letters of any script shown here stay.
    const Case cases[] = {
        {"score", "db.base.score.1"},
        {"items.total", "db.items.total.1"},
        {"sys.env.music", "sys.env.music.1"},
        {"sys.env.music.2", "sys.env.music.2"},
        {"a.b.c.d.e", ""},
        {"sys.env.select Language.1", "sys.env.selectLanguage.1"},
        {"items./count", "db.items./count.1"},
        {"${x-y}!", "db.base.xy.1"},
        {"名前", "db.base.名前.1"},      // letters in the Unicode sense stay
        {"v\xD9\xA3", "db.base.v\xD9\xA3.1"},  // so do digits of other scripts
        {"", "db.base..1"},
    };
    for (const auto& c : cases) EXPECT_EQ(Db::FormatPath(c.path), c.formatted) << c.path;
}

TEST(DbPath, PathParse) {
    auto p = Db::PathParse("sys.save.snapshot.3");
    EXPECT_EQ(p.dbName, "sys");
    EXPECT_EQ(p.tableName, "save");
    EXPECT_EQ(p.fieldName, "snapshot");
    EXPECT_EQ(p.id, 3);
    EXPECT_EQ(Db::PathParse("sys.env.music.x").id, 0);
    // 99999999999 does not fit a 32-bit int. Like the letter x above, it gives id 0 and no
    // exception.
    EXPECT_EQ(Db::PathParse("sys.env.music.99999999999").id, 0);
    // Five parts format to an empty path, so the names come out empty as well.
    auto none = Db::PathParse("a.b.c.d.e");
    EXPECT_EQ(none.dbName, "");
    EXPECT_EQ(none.fieldName, "");
}

TEST_F(DbStore, SetHoldsGameValuesToTheSchema) {
    struct Case { const char* path; Json value; Json stored; };
    // Values are converted to the declared type and then bounded. For score, "15" is cut to the
    // maximum 10, "-3" raised to 0, "7.9" truncated to 7, and "x4" loses its letter. For name,
    // maxLength 3 counts characters and not bytes, as the Japanese text shows, and the number
    // 12345 becomes text before it is cut to "123". A maxLength of -1 sets no bound.
    const Case cases[] = {
        {"score", "15", 10},          {"score", "-3", 0},           {"score", "7.9", 7},
        {"score", 7.9, 7},            {"score", "x4", 4},           {"big", "123456", 123456},
        {"name", "abcdef", "abc"},    {"name", "ab", "ab"},         {"name", "日本語テキスト", "日本語"},
        {"name", 12345, "123"},       {"free", "no bound at all", "no bound at all"},
        {"flag", true, true},         {"bag", Json{{"a", 1}}, Json{{"a", 1}}},
    };
    for (const auto& c : cases) {
        // Set returns the value as stored, not as given, and a later read must agree with it.
        EXPECT_EQ(Db::Set(c.path, c.value), c.stored) << c.path << " " << c.value;
        EXPECT_EQ(Value(c.path), c.stored) << c.path << " " << c.value;
    }
}

TEST_F(DbStore, SetWritesNothingOutsideTheSchema) {
    // The field plain is declared without a type, and undeclared is not in the schema at all. The
    // path base.score.2 has three parts, so it reads as database base, table score, field 2 and
    // does not mean row 2 of base.
    const char* unwritten[] = {"plain", "undeclared", "base.score.2", "nosuch.score.1", "a.b.c.d.e", "other.t.f.1"};
    for (const char* path : unwritten) EXPECT_FALSE(Db::Set(path, 1)) << path;
    EXPECT_EQ(Value("plain"), "d");  // still the schema default
    EXPECT_FALSE(Db::Get("undeclared"));
    EXPECT_FALSE(Db::Get("base.score.2"));
    EXPECT_FALSE(Db::Get("a.b.c.d.e"));
}

TEST_F(DbStore, GetGivesCopiesAndSchemaDefaultsForTheGameDatabaseOnly) {
    EXPECT_EQ(Value("score"), 5);
    // The story's default row names no bag, so this value stems from the default of the property.
    // The push_back then tries to change it through the returned result.
    auto bag = Db::Get("bag");
    (*bag)["k"].push_back(2);
    EXPECT_EQ(Value("bag"), (Json{{"k", {1}}}));  // neither the schema nor the table changed
    EXPECT_EQ(Render::Game::staticData.db->at("base").items.properties->at("bag").defaultValue, (Json{{"k", {1}}}));

    // The row has an id and no music field, so only a schema default could supply a value.
    Render::Sys::Env().Set(Json::array({{{"id", 1}}}));
    EXPECT_FALSE(Db::Get("sys.env.music.1"));  // the schema's "env" is a game table
}

TEST_F(DbStore, CountAndUnknownTableFunctions) {
    // A field that starts with a slash names a function over the whole table, so the id added to
    // the path does not narrow the count.
    EXPECT_EQ(Value("items./count"), 3);
    EXPECT_EQ(Value("nosuch./count"), 0);
    EXPECT_EQ(Value("sys.save./count.1"), 0);
    TestSupport::ConsoleCapture log;
    // An unknown function gives no value and a log line, whereas counting an unknown table above
    // simply gives 0.
    EXPECT_FALSE(Db::Get("base./sum"));
    EXPECT_TRUE(log.Contains("funcName not found!"));
}

TEST_F(DbStore, GetTranslatesStoredTextInTheStoryLanguage) {
    // The list is empty but not null. Without any game-wide list Trans returns the default and
    // never looks at the entries of the row.
    Render::I18n::SetConfig(Render::MakeList<Render::I18nConfig>());
    EXPECT_EQ(Db::Get("title", true), "Hello");  // no language yet
    // Also sets the locale of I18n, after which the row's own entry for title in "en" applies.
    Db::SetLanguage("en", "en");
    EXPECT_EQ(Db::Get("title", true), "Hi");
    EXPECT_EQ(Db::Get("title", false), "Hello");
    EXPECT_EQ(Db::Get("name", true), "abc");  // no entry for the field
}

TEST_F(DbStore, SetOnSystemTablesWritesTheFoundRowOrMakesOneByTheTableRule) {
    // No env row yet: row 1 is made with the defaults.
    EXPECT_EQ(Db::Set("sys.env.autoplay.1", 1), 1);
    auto env = Render::Sys::Env().FindById(1);
    ASSERT_TRUE(env);
    EXPECT_EQ((*env)["autoplay"], 1);
    EXPECT_EQ((*env)["autoplayDelay"], 1000);
    // The game schema's "env" does not bound the system table.
    EXPECT_EQ(Db::Set("sys.env.music.1", 0.5), 0.5);
    // Under the story's env schema, an integer with maximum 0, this value could not have stayed
    // 0.5.
    EXPECT_EQ(Value("sys.env.music.1"), 0.5);

    // CG rows carry text ids: a field they lack goes into the row, not into a new one.
    Db::InstallCg(Render::Game(Render::Game::staticData));
    // The installed rows have the ids "1" and "2" as text, and the numeric 2 of the path must
    // still find the second.
    EXPECT_EQ(Db::Set("sys.cg.seen.2", true), true);
    Render::Sys::Cg cg;
    ASSERT_EQ(cg.Count(), 2u);
    EXPECT_EQ(cg.FindById(2)->at("seen"), true);
    EXPECT_EQ(Db::Set("sys.cg.unlock.3", true), true);  // the cg rule makes rows
    EXPECT_EQ(cg.Count(), 3u);

    // Slots and history rows are only written where they exist.
    Db::Save("3", {});
    // The last part of the path is matched with the key of the slot here; a saved slot has no id
    // field, as the key list in SaveAndLoadASlot shows.
    EXPECT_EQ(Db::Set("sys.save.note.3", "n"), "n");
    EXPECT_EQ(Db::HasSaveKey("3")->at("note"), "n");
    EXPECT_FALSE(Db::Set("sys.save.note.4", "n"));
    EXPECT_EQ(Render::Sys::Save().Count(), 1u);
    EXPECT_FALSE(Db::Set("sys.game_log.title.1", "t"));
    EXPECT_EQ(Render::Sys::GameLog().Count(), 0u);
    // No id is given, yet the row can be reached as 1 in the next line.
    Render::Sys::GameLog().InsertOne({{"title", "a"}});
    EXPECT_EQ(Db::Set("sys.game_log.title.1", "b"), "b");
    EXPECT_EQ(Value("sys.game_log.title.1"), "b");
    // A system table that is not known is refused and not created on the fly.
    EXPECT_FALSE(Db::Set("sys.nosuch.x.1", 1));
}

TEST_F(DbStore, InstallResetsSchemaTablesAndHistory) {
    Db::Set("score", 9);
    // Written straight through the table object, which lets a table exist that the schema does not
    // name.
    Render::Database::DataAccessObject("extra").Set(Json::array({{{"id", 1}}}));
    Render::Sys::GameLog().InsertOne({{"title", "a"}});
    Db::Install(Render::Game::staticData.db, true);
    EXPECT_EQ(Value("score"), 5);
    EXPECT_EQ(Render::Database::DataAccessObject("items").Count(), 3u);
    EXPECT_EQ(Render::Database::DataAccessObject("env").Get(), Json::array());  // no default rows
    EXPECT_EQ(Render::Database::DataAccessObject("extra").Count(), 1u);        // not in the schema
    EXPECT_EQ(Render::Sys::GameLog().Count(), 0u);
    // The installed rows are copies: the schema keeps its own.
    EXPECT_EQ(Render::Game::staticData.db->at("base").defaultValue->at(0).count("score"), 0u);
}

TEST_F(DbStore, InstallCgKeepsUnlocksByUuid) {
    // B was CG 1 before and unlocked; the new list puts it second.
    Render::Sys::Cg().Set(Json::parse(R"([{"id": "1", "uuid": "B", "unlock": "TRUE"},
                                          {"id": "2", "uuid": "Z", "unlock": true}])"));
    // Ids are given anew in story order, while the unlock state is carried over by uuid. B moves
    // from 1 to 2 and stays unlocked, with its old text "TRUE" turned into a boolean; A is new and
    // starts locked; Z is no longer in the story and disappears.
    Db::InstallCg(Render::Game(Render::Game::staticData));
    auto rows = Render::Sys::Cg().Get();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], "1");
    EXPECT_EQ(rows[0]["uuid"], "A");
    EXPECT_EQ(rows[0]["unlock"], false);
    EXPECT_EQ(rows[1]["id"], "2");
    EXPECT_EQ(rows[1]["unlock"], true);
    EXPECT_EQ(rows[1]["thumbUrl"], "b.png");
    ASSERT_TRUE(rows[0].contains("thumbUrl"));  // every key of the scene record, absent as null
    EXPECT_TRUE(rows[0]["thumbUrl"].is_null());

    Db::SetCgUnlock("A");
    Db::SetCgUnlock("");
    // Neither an empty nor an unknown uuid may add a row, which the size check below confirms.
    Db::SetCgUnlock("nosuch");
    rows = Render::Sys::Cg().Get();
    EXPECT_EQ(rows[0]["unlock"], true);
    EXPECT_EQ(rows.size(), 2u);
    // Unlocking leaves no time stamp in the row, unlike saving a slot.
    EXPECT_FALSE(rows[0].contains("updated_at"));
}

TEST_F(DbStore, SaveAndLoadASlot) {
    Db::Set("score", 7);
    Render::Sys::GameLog().InsertOne({{"title", "one"}});
    Db::SetCurrentSceneUuid("scene-1");
    // A blank snapshot is replaced by a fixed placeholder, and the call returns what was stored.
    EXPECT_EQ(Db::SetCurrentSnapshot(" "), Db::kEmptySnapshot);
    Render::Element music;
    music.type = "music";
    music.isPlaying = true;
    Db::Save("1", {music});

    auto slot = Db::HasSaveKey("1");
    ASSERT_TRUE(slot);
    std::vector<std::string> keys;
    for (const auto& [k, v] : slot->items()) keys.push_back(k);
    // Compared as a list, so the order of the keys in the slot counts too.
    EXPECT_EQ(keys, (std::vector<std::string>{"currentSceneUuid", "snapshot", "key", "app", "sounds", "created_at",
                                              "updated_at"}));
    EXPECT_EQ((*slot)["currentSceneUuid"], "scene-1");
    EXPECT_EQ((*slot)["sounds"][0]["type"], "music");
    // The element was given no url, yet the key is written.
    EXPECT_TRUE((*slot)["sounds"][0].contains("url"));
    EXPECT_EQ((*slot)["app"]["game_log"].size(), 1u);

    // Both tables are changed after saving, so the values checked after Load can only come from
    // the slot.
    Db::Set("score", 9);
    Render::Sys::GameLog().Set(Json::array());
    auto loaded = Db::Load("1");
    ASSERT_TRUE(loaded);
    EXPECT_EQ((*loaded)["key"], "1");
    EXPECT_EQ(Value("score"), 7);
    EXPECT_EQ(Render::Sys::GameLog().Get()[0]["title"], "one");

    // The slot is a copy: changing the tables leaves it alone; saving again updates it.
    Db::Set("score", 2);
    EXPECT_EQ(Db::HasSaveKey("1")->at("app").at("db").at("base").at(0).at("score"), 7);
    Db::Save("1", {});
    EXPECT_EQ(Render::Sys::Save().Count(), 1u);
    EXPECT_EQ(Db::HasSaveKey("1")->at("app").at("db").at("base").at(0).at("score"), 2);
}

TEST_F(DbStore, LoadReplacesTheWholeGameDatabase) {
    Render::Sys::Save().UpdateOrCreateOne({{"key", "2"}}, Json::parse(R"({"key": "2", "app": {"db": {"a": [{"id": 1}]}}})"));
    // This slot has a key and no "app", so there is nothing to load from it.
    Render::Sys::Save().UpdateOrCreateOne({{"key", "5"}}, {{"key", "5"}});
    Render::Sys::GameLog().InsertOne({{"title", "kept?"}});

    EXPECT_FALSE(Db::Load("5"));  // no "app": nothing changes
    EXPECT_FALSE(Db::Load("9"));
    EXPECT_EQ(Value("score"), 5);
    EXPECT_EQ(Render::Sys::GameLog().Count(), 1u);

    ASSERT_TRUE(Db::Load("2"));
    // The database is replaced, not merged: table a is there and the installed base and items are
    // gone.
    EXPECT_EQ(*LocalDb::Get("db"), Json::parse(R"({"a": [{"id": 1}]})"));
    // The slot's "app" holds no game_log, so the history is emptied instead of being left as it
    // was.
    EXPECT_EQ(Render::Sys::GameLog().Count(), 0u);
}

TEST_F(DbStore, LanguageLivesInTheEnvRow) {
    // No env row exists yet, which is told apart from a row without a language at the end of this
    // case.
    EXPECT_FALSE(Db::GetLanguage());
    auto row = Db::SetLanguage("zh-TW", "");
    EXPECT_EQ(row["language"], "zh-TW");
    EXPECT_EQ(row["selectLanguage"], "");
    // The first call made the env row, and it came with the default settings beside the two
    // language fields.
    EXPECT_EQ(row["resolutionWidth"], 1920);
    EXPECT_EQ(Render::I18n::locale, "zh-TW");
    EXPECT_EQ(Db::GetLanguage(), "zh-TW");
    Db::SetLanguage("en", "en");
    EXPECT_EQ(Render::Sys::Env().Count(), 1u);
    EXPECT_EQ(Value("sys.env.selectLanguage.1"), "en");

    // When the story is left its saved env row still answers (the store front reads it).
    LocalDb::Singleton().Save("sys");
    // Save has to come first, because from here on the answer comes from the saved row.
    LocalDb::Singleton().Destroy();
    EXPECT_EQ(Db::GetLanguage(), "en");

    Render::Sys::Env().Set(Json::array({{{"id", 1}}}));
    // A row without a language gives empty text, not an absent value.
    EXPECT_EQ(Db::GetLanguage(), "");
}

TEST_F(DbStore, RunJobStoresTheTranslatedFromText) {
    auto job = [](Json j) {
        Render::Job out;
        Render::Fields::ReadFields(out, j);
        return out;
    };
    // The text "8" goes through the schema like any other write and is stored as the integer 8.
    Db::RunJob(job({{"type", "db"}, {"to", "score"}, {"from", {{"from", "8"}}}}), nullptr);
    EXPECT_EQ(Value("score"), 8);
    // A blank target makes the job do nothing, so score keeps its 8.
    Db::RunJob(job({{"type", "db"}, {"to", " "}, {"from", {{"from", "3"}}}}), nullptr);
    EXPECT_EQ(Value("score"), 8);

    Render::I18n::SetConfig(Render::MakeList<Render::I18nConfig>());
    Render::I18n::SetLocale("en");
    // The key "from.from" names the text inside the job's from object. Its English entry replaces
    // "plain", and the maxLength of name then cuts "English" to "Eng".
    Db::RunJob(job({{"type", "db"},
                    {"to", "name"},
                    {"from", {{"from", "plain"}}},
                    {"t", {{{"key", "from.from"}, {"lang", "en"}, {"value", "English"}}}}}),
               nullptr);
    EXPECT_EQ(Value("name"), "Eng");
}
