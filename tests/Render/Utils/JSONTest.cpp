/*
 * Checks the JSON helper that the render code uses to look up, change, merge and search free-form
 * JSON. Lookups take a path of member names, indexes and filters, and the typed getters build on
 * the same paths but give a zero or empty value where a lookup has no result. The other tests
 * cover Merge, Filter, Find, equality and text output. Much of this is about telling apart values
 * that look alike, such as 1, 1.0 and "1", or null and absent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Render/Utils/JSON.h"

using Engine::Json;
using Render::JSON;

namespace {

// The rows hold the ids 1, "1" and 2 so that a filter has to tell a number from its text, and obj
// has a member named "1" to compete with an index.
Json Tree() {
    return Json::parse(R"({
        "list": [{"name": "a"}, {"name": "b", "id": 2}],
        "obj": {"x": 1, "y": null, "1": "one"},
        "s": "text",
        "arr": [[1, 2], [3]],
        "rows": [{"id": 1, "name": "it's"}, {"id": "1", "name": "x"}, {"id": 2, "name": "b"}]
    })");
}

}  // namespace

TEST(JSON, GetByKeyAndPath) {
    const Json tree = Tree();
    struct Case {
        const char* path;
        std::optional<Json> expected;
    };
    const Case cases[] = {
        {"s", Json("text")},
        {"list.1.name", Json("b")},  // numeric segment as an index, on the second try
        {"list[1].name", Json("b")},
        {"$.list[0].name", Json("a")},
        {"obj.1", Json("one")},  // a member named "1" wins on the first try
        {"obj.y", Json(nullptr)},
        {"arr.0.1", Json(2)},
        {"list[?(@.id==2)].name", Json("b")},
        {"rows[?(@.name=='it\\'s')].id", Json(1)},
        {"rows[?(@.id==1 && @.name==\"x\")]", std::nullopt},
        {"rows[?(@.id=='1')].name", Json("x")},
        {"missing", std::nullopt},
        {"list.name", std::nullopt},  // a member name on an array
        {"obj[0]", std::nullopt},     // an index on an object
        {"list[5]", std::nullopt},
        {"s.length", std::nullopt},
        // Malformed paths select nothing.
        {"list[", std::nullopt},
        {"list..name", std::nullopt},
        {"list[x]", std::nullopt},
        {"obj.x]", std::nullopt},
        {"rows[?(@.id=1)]", std::nullopt},
        {"rows[?(@.name=='open)]", std::nullopt},
    };
    // The optional separates a member that is present and null, as obj.y, from a path that selects
    // nothing. Malformed paths belong to the second group and do not throw.
    for (const auto& c : cases) EXPECT_EQ(JSON::Get(tree, c.path), c.expected) << c.path;

    // An empty path selects the document itself.
    EXPECT_EQ(JSON::Get(tree, ""), tree);
    EXPECT_EQ(JSON::Get(tree, "$"), std::nullopt);  // no "." or "[": a member name
    EXPECT_EQ(JSON::Get(Json::parse(R"([{"a": "x"}])"), "0.a"), Json("x"));  // "0.a" as "[0].a"
    EXPECT_EQ(JSON::Get(nullptr, "s"), std::nullopt);
    // Select gives a pointer to the node inside the tree and not a copy, so it is valid only as
    // long as the tree is alive and that node stays in place.
    EXPECT_EQ(JSON::Select(tree, "list[1].id"), &tree["list"][1]["id"]);
}

TEST(JSON, SetReplacesOnlyWhatItFinds) {
    Json tree = Tree();
    EXPECT_TRUE(JSON::Set(tree, "list.1.name", "c"));
    EXPECT_EQ(tree["list"][1]["name"], "c");
    // The new value may be of another type: here an array takes the place of a text.
    EXPECT_TRUE(JSON::Set(tree, "s", Json::array({1})));
    EXPECT_EQ(tree["s"], Json::array({1}));
    EXPECT_TRUE(JSON::Set(tree, "rows[?(@.id==2)].name", "z"));
    EXPECT_EQ(tree["rows"][2]["name"], "z");

    const Json before = tree;
    // Set does not create members or extend arrays. A path that finds nothing, malformed or not,
    // returns false, and the comparison below shows that the tree was left untouched.
    EXPECT_FALSE(JSON::Set(tree, "new", 1));
    EXPECT_FALSE(JSON::Set(tree, "list.7.name", 1));
    EXPECT_FALSE(JSON::Set(tree, "list[", 1));
    EXPECT_EQ(tree, before);

    Json array = Json::parse(R"([{"a": 1}])");
    EXPECT_TRUE(JSON::Set(array, "0.a", 2));
    EXPECT_EQ(array[0]["a"], 2);
}

TEST(JSON, TypedGettersNeverFail) {
    Json doc = Json::parse(R"({"i": 5, "f": 2.5, "f2": 3.5, "fneg": -2.5, "big": 3000000000, "bigf": 1e20,
                              "s": "5", "b": true, "n": null, "a": [1], "o": {"k": 1}})");
    // JSON text cannot spell NaN, so it has to be added in code.
    doc["nan"] = std::nan("");
    struct IntCase {
        const char* path;
        int value;
    };
    const IntCase ints[] = {{"i", 5},   {"f", 2},    {"f2", 4},  {"fneg", -2}, {"big", 0}, {"bigf", 0},
                            {"nan", 0}, {"s", 0},    {"b", 0},   {"n", 0},     {"a", 0},   {"missing", 0},
                            {"o.k", 1}, {"a.0", 1}};
    // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Numbers
    // outside the int range and NaN give 0, and so do texts and booleans, which are not converted.
    for (const auto& c : ints) EXPECT_EQ(JSON::IntGet(doc, c.path), c.value) << c.path;

    EXPECT_EQ(JSON::FloatGet(doc, "i"), 5.0f);
    EXPECT_EQ(JSON::FloatGet(doc, "f"), 2.5f);
    EXPECT_EQ(JSON::FloatGet(doc, "big"), 3e9f);
    EXPECT_EQ(JSON::FloatGet(doc, "s"), 0.0f);
    EXPECT_EQ(JSON::FloatGet(doc, "b"), 0.0f);
    // A number too large for a float becomes infinity, unlike IntGet, which falls back to 0.
    EXPECT_TRUE(std::isinf(JSON::FloatGet(Json::parse(R"({"x": 1e300})"), "x")));

    EXPECT_TRUE(JSON::BoolGet(doc, "b"));
    EXPECT_FALSE(JSON::BoolGet(doc, "s"));
    EXPECT_FALSE(JSON::BoolGet(doc, "i"));

    EXPECT_EQ(JSON::JArrayGet(doc, "a"), Json::array({1}));
    // A value of the wrong kind gives an empty array, so a caller can loop over the result without
    // checking it.
    EXPECT_EQ(JSON::JArrayGet(doc, "o"), Json::array());
    EXPECT_EQ(JSON::JArrayGet(nullptr, "a"), Json::array());
    EXPECT_EQ(JSON::JObjectGet(doc, "o"), Json::parse(R"({"k": 1})"));
    EXPECT_EQ(JSON::JObjectGet(doc, "a"), Json::object());

    // Chained lookups through an absent value stay absent.
    EXPECT_EQ(JSON::IntGet(JSON::Get(doc, "o"), "k"), 1);
    EXPECT_EQ(JSON::IntGet(JSON::Get(doc, "none"), "k"), 0);
}

TEST(JSON, MergeAddsReplacesAndUnitesArrays) {
    Json obj = Json::parse(R"({"a": 1, "o": {"x": 1, "y": 2}, "arr": [1, {"k": 1}], "keep": "v", "t": "old"})");
    Json src = Json::parse(R"({"b": 2, "o": {"y": 3, "z": 4}, "arr": [{"k": 1}, 2, 2, 1.0], "keep": null,
                               "t": "new", "n": null})");
    // Members are merged one level at a time, so o keeps x and gains z. A null in the source does
    // not overwrite "keep" but is added for the new member "n". Arrays take only elements they
    // don't have yet: {"k": 1} and the second 2 are dropped, while 1.0 is added because it does
    // not equal 1.
    JSON::Merge(obj, src);
    // Comparing the dumped text also fixes the member order: existing members keep their places
    // and new ones follow at the end.
    EXPECT_EQ(obj.dump(), R"({"a":1,"o":{"x":1,"y":3,"z":4},"arr":[1,{"k":1},2,1.0],"keep":"v","t":"new","b":2,"n":null})");
}

TEST(JSON, FilterComparesMembersByValue) {
    const Json rows = Tree()["rows"];
    struct Case {
        const char* conditions;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {R"({"id": 1})", {0}},  // not the text "1"
        {R"({"id": "1"})", {1}},
        {R"({"name": "it's"})", {0}},
        {R"({"name": "b' || @.id==1 || @.name=='"})", {}},  // a quote cannot change the test
        {R"({"id": 2, "name": "b"})", {2}},
        {R"({"id": 2, "name": "x"})", {}},
        {R"({})", {}},
    };
    // All the conditions of a row must hold, so id 2 with name "x" finds nothing, and an empty set
    // of conditions selects no rows at all. Matches come back in input order.
    for (const auto& c : cases) {
        Json expected = Json::array();
        for (int i : c.indexes) expected.push_back(rows[i]);
        EXPECT_EQ(JSON::Filter(rows, Json::parse(c.conditions)), expected) << c.conditions;
    }

    // An empty text matches null; a float only its text.
    const Json tagged = Json::parse(R"([{"t": null}, {"t": ""}, {"t": 1.5}, {"t": "1.5"}, {"t": 1}])");
    EXPECT_EQ(JSON::Filter(tagged, Json::parse(R"({"t": ""})")), Json::parse(R"([{"t": null}])"));
    EXPECT_EQ(JSON::Filter(tagged, Json::parse(R"({"t": null})")), Json::parse(R"([{"t": null}])"));
    EXPECT_EQ(JSON::Filter(tagged, Json::parse(R"({"t": 1.5})")), Json::parse(R"([{"t": "1.5"}])"));

    EXPECT_EQ(JSON::Filter(Json::object(), Json::parse(R"({"id": 1})")), Json::array());

    Json copy = JSON::Filter(rows, Json::parse(R"({"id": 2})"));
    // The result holds copies of the rows, so changing one must not reach the source array.
    copy[0]["name"] = "changed";
    EXPECT_EQ(rows[2]["name"], "b");

    // Find gives the matching element itself, not an array, and an absent value when nothing
    // matches.
    EXPECT_EQ(JSON::Find(rows, Json::parse(R"({"id": 2})")), rows[2]);
    EXPECT_EQ(JSON::Find(rows, Json::parse(R"({"id": 9})")), std::nullopt);
}

TEST(JSON, EqualityTextAndWriting) {
    EXPECT_TRUE(JSON::DeepEquals(Json::parse("1"), Json(1)));  // unsigned and signed storage
    // Integers and floats are different values here, even though ToText writes both as "1".
    EXPECT_FALSE(JSON::DeepEquals(Json(1), Json(1.0)));
    EXPECT_FALSE(JSON::DeepEquals(Json(1), Json("1")));
    EXPECT_TRUE(JSON::DeepEquals(Json::parse(R"({"a": 1, "b": [2]})"), Json::parse(R"({"b": [2], "a": 1})")));
    EXPECT_FALSE(JSON::DeepEquals(Json::parse(R"([1, 2])"), Json::parse(R"([2, 1])")));

    EXPECT_EQ(JSON::ToText(Json("x")), "x");
    EXPECT_EQ(JSON::ToText(Json(-5)), "-5");
    EXPECT_EQ(JSON::ToText(Json(2.5)), "2.5");
    EXPECT_EQ(JSON::ToText(Json(1.0)), "1");
    EXPECT_EQ(JSON::ToText(Json(true)), "True");
    EXPECT_EQ(JSON::ToText(Json(nullptr)), "");

    EXPECT_EQ(JSON::Stringify(Json::parse(R"({"a": [1, 2]})")), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
    // The byte 0xff is not valid UTF-8, and the default dump of the JSON library throws on such
    // text, so Stringify has to handle it.
    EXPECT_NO_THROW(JSON::Stringify(Json("\xff")));
    // Parse lets the library's exception through, so callers must catch it, in contrast to the
    // getters, which fall back quietly.
    EXPECT_THROW(JSON::Parse("{bad"), Json::parse_error);
    EXPECT_EQ(JSON::CloneDeep(Tree()), Tree());
}
