/*
 * Covers the generic table access: finding, inserting, updating and deleting rows of one JSON
 * table kept in the local store. Rows are planted with Set, often parsed from text so that their
 * number types match those read from a file. Each operation is then checked through its returned
 * row and through the table left behind. Lookup by id and lookup by conditions follow different
 * matching rules, and the first test sets them side by side.
 */
#include "Engine/Core/DateTime.h"
#include "Render/Database/DataAccessObject.h"
#include "tests/Render/Database/DbFixture.h"

using Engine::Json;
using Render::Database::DataAccessObject;
using Render::Database::LocalDb;

namespace {

class Dao : public DbFixture {
protected:
    // No dbName is given, so the table lives in the store "db", where the absent-table test looks
    // for it.
    DataAccessObject items{"items"};
    void Rows(Json rows) { items.Set(std::move(rows)); }
};

}  // namespace

TEST_F(Dao, FindByIdReadsIdTextWhileConditionsMatchStrictly) {
    // Parsed as a file would be: integers come back unsigned, which must still equal ints.
    Rows(Json::parse(R"([{"id": "1", "n": "a"}, {"id": 2, "n": "b"}, {"id": "x", "n": "c"},
                         {"id": 3.0, "n": "d"}, {"n": "e"}])"));
    struct Case { int id; const char* n; };
    // Ids are compared as integers: text "1" reads as 1, decimal 3.0 as 3, and text that is no
    // number, such as "x", as 0.
    const Case byId[] = {{1, "a"}, {2, "b"}, {0, "c"}, {3, "d"}};
    for (const auto& c : byId) EXPECT_EQ(items.FindById(c.id)->at("n"), c.n) << c.id;
    EXPECT_FALSE(items.FindById(4));

    EXPECT_FALSE(items.FindOne({{"id", 1}}));    // text "1"
    EXPECT_EQ(items.FindOne({{"id", 2}})->at("n"), "b");
    EXPECT_FALSE(items.FindOne({{"id", 3}}));    // decimal 3.0
    EXPECT_FALSE(items.FindOne({{"id", 2.0}}));  // integer 2
    EXPECT_FALSE(items.FindOne(Json::object()));  // no conditions: no match
    EXPECT_EQ(items.FindOne({{"id", 2}, {"n", "b"}})->at("n"), "b");
    EXPECT_FALSE(items.FindOne({{"id", 2}, {"n", "a"}}));
    EXPECT_EQ(DataAccessObject::Find(items.Get(), {{"n", "e"}}), (Json{{"n", "e"}}));
}

TEST_F(Dao, InsertOneGivesNextIdAndOneDate) {
    auto first = items.InsertOne({{"n", "a"}});
    EXPECT_EQ(first["id"], 1);
    EXPECT_EQ(first["created_at"], first["updated_at"]);
    ASSERT_TRUE(first["created_at"].is_string());
    EXPECT_TRUE(Engine::DateTime::ParseIso8601(first["created_at"].get<std::string>()));

    // The next id is one above the highest readable id. Text "7" counts, while "x" and the row
    // without an id do not raise it, so the new row gets 8 and becomes the fifth.
    Rows(Json::parse(R"([{"id": 3}, {"id": "7"}, {"id": "x"}, {"n": "no id"}])"));
    EXPECT_EQ(items.InsertOne({{"n", "b"}})["id"], 8);
    EXPECT_EQ(items.Get().size(), 5u);
}

TEST_F(Dao, UpdateAndDeleteTheFirstMatchingRow) {
    Rows(Json::parse(R"([{"id": 1, "k": "a"}, {"id": 2, "k": "a"}])"));
    // The given fields are merged into the first match: "k" is replaced, "v" is added and the id
    // stays. Comparing the whole row also shows that no date is stamped here.
    auto updated = items.UpdateOne({{"k", "a"}}, {{"v", 5}, {"k", "b"}});
    EXPECT_EQ(updated, (Json{{"id", 1}, {"k", "b"}, {"v", 5}}));
    EXPECT_EQ(items.Get()[1], (Json{{"id", 2}, {"k", "a"}}));
    EXPECT_FALSE(items.UpdateOne({{"k", "zz"}}, {{"v", 1}}));

    // Row 1 now has "k" set to "b", so row 2 is the only match left. A second delete finds nothing
    // and returns no row.
    EXPECT_EQ(items.DeleteOne({{"k", "a"}}), (Json{{"id", 2}, {"k", "a"}}));
    EXPECT_FALSE(items.DeleteOne({{"k", "a"}}));
    EXPECT_EQ(items.Get().size(), 1u);
}

TEST_F(Dao, AbsentTableReadsEmptyWithoutBeingStored) {
    EXPECT_EQ(items.Get(), Json::array());
    EXPECT_FALSE(items.FindById(1));
    EXPECT_FALSE(LocalDb::Get("db")->contains("items"));
    // A change stores the table even when no row matched.
    items.UpdateOne({{"id", 1}}, {{"v", 1}});
    EXPECT_EQ(LocalDb::Get("db")->at("items"), Json::array());
}

TEST_F(Dao, UpdateOrCreateOneNeedsATableRule) {
    TestSupport::ConsoleCapture log;
    // The base class has no rule for creating a row, so it reports this on the console, returns
    // nothing and leaves the table empty.
    EXPECT_FALSE(items.UpdateOrCreateOne({{"id", 1}}, {{"id", 1}}));
    EXPECT_TRUE(log.Contains("Please override this method"));
    EXPECT_EQ(items.Get(), Json::array());
}
