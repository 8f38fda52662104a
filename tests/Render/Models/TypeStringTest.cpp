/*
 * Checks how TypeString::Stringlize turns a story text into its final string. The first character
 * picks the mode: $ fills placeholders, = evaluates a formula, / calls a named function, # strips
 * itself and leaves the rest literal, and plain text comes back as it is. Most expectations sit in
 * tables that RunTable feeds through Stringlize row by row. The story in kGame is parsed into
 * Game::staticData and its db section installed before each test, so a text can read story
 * variables as well as the parameters passed with it. That state is static, so TearDown has to
 * reset it.
 */
#include "Render/Models/TypeString.h"

#include <set>

#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Models/I18n.h"
#include "tests/Render/Database/DbFixture.h"

using Engine::Json;
using Render::Db;
using Render::TypeString;

namespace {

// The languages hold a blank entry, which must be dropped, and are listed in another order than
// the expected en, ja, zh-TW. The code "ja" is configured twice and the later short name wins,
// while zh-TW has no config and so shows its own code.
constexpr const char* kGame = R"({
  "app": {"uuid": "story", "default_lang": "en",
          "meta": {"languages": ["zh-TW", "", "en", "ja"],
                   "langConfigList": [{"code": "ja", "short": "JA"}, {"code": "", "short": "blank"},
                                      {"code": "ja", "short": "\u65e5\u672c"}, {"code": "en", "short": "EN"}]}},
  "db": {
    "base": {
      "items": {"properties": {"name": {"type": "string"}, "score": {"type": "integer"},
                               "title": {"type": "string"}}},
      "default": [{"id": 1, "score": 4, "title": "Hello", "t": [{"key": "title", "lang": "ja", "value": "Konnichiwa"}]}]
    },
    "items": {"default": [{"id": 1, "name": "one"}, {"id": 2, "name": "two"}, {"id": 3, "name": "three"}]}
  },
  "cg": [{"uuid": "A"}, {"uuid": "B"}, {"uuid": "C"}]
})";

class TypeStringTest : public DbFixture {
protected:
    // The story must be parsed before Db::Install, which takes the db section out of it.
    void SetUp() override {
        DbFixture::SetUp();
        Render::Game::staticData = Render::Root::Parse(kGame);
        Db::Install(Render::Game::staticData.db, true);
    }
    // Undone in reverse: the db config goes before the story it was installed from, and the base
    // fixture comes last.
    void TearDown() override {
        Db::_dbConfig = nullptr;
        Render::I18n::locale.clear();
        Render::I18n::Destroy();
        Render::Game::staticData = Render::Root{};
        DbFixture::TearDown();
    }
};

struct Case {
    const char* text;
    const char* parameters;  // JSON object, or nullptr
    const char* expected;
};

// Parameters are parsed anew for each row, so no row can affect the next through them. A row with
// nullptr passes a null pointer, not an empty JSON value, and the text is printed on failure to
// identify the row.
void RunTable(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Json params = c.parameters ? Json::parse(c.parameters) : Json();
        EXPECT_EQ(TypeString::Stringlize(c.text, c.parameters ? &params : nullptr), c.expected) << c.text;
    }
}

// Whatever cannot be found, such as a missing name or index 5 of a one-item list, becomes empty
// text instead of an error. A placeholder with a space inside its braces is not recognised and
// stays as written. In "$${ x}${x }$${x}" the first $ only picks the mode, and the one before the
// last placeholder is ordinary text, which gives "${ x}${x }$v".
TEST_F(TypeStringTest, Placeholders) {
    RunTable({
        {"", nullptr, ""},
        {"plain ${x}", R"({"x": 1})", "plain ${x}"},
        {"#${x}", R"({"x": 1})", "${x}"},
        {"$Hello ${name}", R"({"name": "Ann"})", "Hello Ann"},
        {"$${n}|${f}|${b}|${z}", R"({"n": 3, "f": 2.5, "b": true, "z": null})", "3|2.5|True|"},
        {"$[${missing}]", nullptr, "[]"},
        {"$${list}", R"({"list": ["a", "b", 3]})", "a,b,3"},
        {"$${list[1]}", R"({"list": ["a", ["b", "c"]]})", "b,c"},
        {"$${list[0].n}", R"({"list": [{"n": "x"}]})", "x"},
        {"$${list[5].n}", R"({"list": [{"n": "x"}]})", ""},
        {"$${a.b}", R"({"a.b": "dotted"})", "dotted"},
        {"$${ x}${x }$${x}", R"({"x": "v"})", "${ x}${x }$v"},
        // A story variable wins over a parameter of the same name.
        {"$${score} ${title}", R"({"score": 99})", "4 Hello"},
        {"$${items.name} ${db.items.name.2}", nullptr, "one two"},
        {"$${items./count}", nullptr, "3"},
    });
}

// With the fourth argument set, a list is marked and commas inside its items are escaped, so it
// can be split again without loss. Without it the two items "a" and "b,c" read like three.
TEST_F(TypeStringTest, ArrayMarkerAndCommaEscape) {
    Json params = Json::parse(R"({"list": ["a", "b,c"]})");
    EXPECT_EQ(TypeString::Stringlize("$${list}", &params, false, true), "isArray:a,b|CommaEscape|c");
    EXPECT_EQ(TypeString::Stringlize("$${list}", &params), "a,b,c");
}

TEST_F(TypeStringTest, ValuesWithoutTextFail) {
    Json params = Json::parse(R"({"o": {"k": 1}, "a.b": [1, 2], "list": [{"k": 1}]})");
    EXPECT_THROW(TypeString::Stringlize("$${o}", &params), std::runtime_error);
    // A list under a key that itself contains a dot is not joined but throws, unlike the list
    // under a plain key below.
    EXPECT_THROW(TypeString::Stringlize("$${a.b}", &params), std::runtime_error);
    EXPECT_THROW(TypeString::Stringlize("$${list[0]}", &params), std::runtime_error);
    // The object that throws when addressed as list[0] is written as compact JSON when the whole
    // list is joined.
    EXPECT_EQ(TypeString::Stringlize("$${list}", &params), R"({"k":1})");
}

// The name exists on both sides, so the story's 4 has to win without being written back into the
// caller's object.
TEST_F(TypeStringTest, ParametersAreNotChanged) {
    Json params = Json::parse(R"({"score": 1})");
    EXPECT_EQ(TypeString::Stringlize("$${score}", &params), "4");
    EXPECT_EQ(params, Json::parse(R"({"score": 1})"));
}

TEST_F(TypeStringTest, TranslatedStoryVariables) {
    Render::I18n::SetConfig(Render::MakeList<Render::I18nConfig>());
    // Selects the "ja" entry in the t list of the base record. The third argument of Stringlize
    // then decides whether that translation or the stored title is used.
    Db::SetLanguage("ja", "ja");
    EXPECT_EQ(TypeString::Stringlize("$${title}", nullptr, true), "Konnichiwa");
    EXPECT_EQ(TypeString::Stringlize("$${title}", nullptr, false), "Hello");
}

// ROUNDUP and ROUNDDOWN go towards positive and negative infinity, not away from or towards zero:
// -1.21 gives -1.2 up and -1.3 down. In binary, 0.29*100 falls just below 29, so a bare floor
// would give 0.28. A formula that cannot be evaluated returns its text without the "=", with
// placeholders unfilled, as in "${a}+".
TEST_F(TypeStringTest, Formulas) {
    TestSupport::ConsoleCapture console;
    RunTable({
        {"=1+2", nullptr, "3"},
        {"=${a}+1", R"({"a": 2})", "3"},
        {"=${score}*1.5", nullptr, "6"},
        {"=1/3", nullptr, "0.333333333333333"},
        {"=1=1", nullptr, "True"},
        {"=ROUND(${a}*1.5,1)", R"({"a": 1.23})", "1.8"},
        {"=MOD(-7,3)", nullptr, "-1"},
        {"=MOD(7.5,2)", nullptr, "1.5"},
        {"=ROUNDUP(1.21,1)", nullptr, "1.3"},
        {"=ROUNDUP(-1.21,1)", nullptr, "-1.2"},
        {"=ROUNDDOWN(-1.21,1)", nullptr, "-1.3"},
        {"=ROUNDUP(1234,-2)", nullptr, "1300"},
        // Binary error is hidden before ceil and floor.
        {"=ROUNDDOWN(0.29,2)", nullptr, "0.29"},
        {"=ROUNDUP(0.1+0.2,1)", nullptr, "0.3"},
        {"=ROUNDUP(4.35*100,0)", nullptr, "435"},
        {"=ROUNDUP(1,99)", nullptr, "ROUNDUP(1,99)"},
        {"=RANDBETWEEN(2,2)", nullptr, "2"},
        {"=RANDBETWEEN(3,2)", nullptr, "RANDBETWEEN(3,2)"},
        {"=RANDBETWEEN(0,1E10)", nullptr, "RANDBETWEEN(0,1E10)"},
        {"=\"a\"&\"b\"", nullptr, "ab"},
        {"=${n}&\"cm\"", R"({"n": 5})", "5cm"},
        {"=\"a\"&\"b\"&\"c\"", nullptr, "\"a\"&\"b\"&\"c\""},
        // Only an "&" outside quoted text and outside substituted values joins.
        {"=\"Tom & Jerry\"", nullptr, "Tom & Jerry"},
        {"=\"${who}\"", R"({"who": "Tom & Jerry"})", "Tom & Jerry"},
        {"=UPPER(\"${who}\")&\"!\"", R"({"who": "a & b"})", "A & B!"},
        {"=${s}", R"({"s": "\"a\"&\"b\""})", "${s}"},
        {"=foo", nullptr, "foo"},
        {"=${a}+", R"({"a": 2})", "${a}+"},
    });
    // Failed formulas must also report to the console. The capture spans the whole table, so these
    // checks are not tied to a single row.
    EXPECT_TRUE(console.Contains("Unexpected identifier"));
    EXPECT_TRUE(console.Contains("Expression expected."));

    std::set<std::string> seen;
    // Stops as soon as three different values have turned up; 200 draws make missing one
    // practically impossible if the draws are even. A value outside 1 to 3 drawn before that would
    // break the comparison.
    for (int i = 0; i < 200 && seen.size() < 3; ++i) seen.insert(TypeString::Stringlize("=RANDBETWEEN(1,3)"));
    EXPECT_EQ(seen, (std::set<std::string>{"1", "2", "3"}));
}

// The log rows print title and content on lines of their own and skip empty ones. In "(2, asc)"
// the argument is " asc" with its space, which is not recognised, so the newest entries come
// first.
TEST_F(TypeStringTest, FunctionTemplates) {
    Render::Sys::GameLog log;
    log.InsertOne({{"title", "T1"}, {"content", "C1"}});
    log.InsertOne({{"content", "C2"}});
    log.InsertOne({{"title", "T3"}, {"content", ""}});
    Db::InstallCg(Render::Game(Render::Game::staticData));
    // Only B is unlocked. The cg arguments are page, page size and position from 1, so (1,2,2) is
    // entry (1-1)*2+2 = 2, which is B. (2,2,2) is entry 4, past the three, where neither the image
    // nor the lock text shows.
    Db::SetCgUnlock("B");
    RunTable({
        {"/gameLogText(2,asc)", nullptr, "T1\nC1\nC2\n"},
        {"/gameLogText(2,\"asc\")", nullptr, "T1\nC1\nC2\n"},
        {"/gameLogText(2, asc)", nullptr, "T3\nC2\n"},  // arguments are not trimmed
        {"/gameLogText(${n},desc)", R"({"n": 9})", "T3\nC2\nT1\nC1\n"},
        {"/unknownFn(1)", nullptr, "/unknownFn(1)"},
        {"/noParenthesis", nullptr, "/noParenthesis"},
        {"/gameLogText", nullptr, "/gameLogText"},
        {"/getDbValueByPagination(db.items.name,2,2,1)", nullptr, "three"},
        {"/getDbValueByPagination(db.items.name,1,2,9,YYYY/MM/DD)", nullptr, ""},
        {"/getRandomStringFromArray(${list})", R"({"list": ["a,b"]})", "a,b"},
        {"/cgImgVisible(1,2,2)", nullptr, "True"},
        {"/cgImgVisible(1,2,1)", nullptr, "False"},
        {"/cgImgVisible(2,2,2)", nullptr, "False"},
        {"/cgLockTextVisible(1,2,1)", nullptr, "True"},
        {"/cgLockTextVisible(1,2,2)", nullptr, "False"},
        {"/cgLockTextVisible(2,2,2)", nullptr, "False"},
        {"/languageGetCode(1)", nullptr, "en"},
        {"/languageGetCode(2)", nullptr, "ja"},
        {"/languageGetCode(3)", nullptr, "zh-TW"},
        {"/languageGetCode(4)", nullptr, ""},
        {"/languageGetCode(0)", nullptr, ""},
        {"/languageGetDisplayName(2)", nullptr, "\xE6\x97\xA5\xE6\x9C\xAC"},
        {"/languageGetDisplayName(3)", nullptr, "zh-TW"},
        {"/languageButtonVisible(3)", nullptr, "True"},
        {"/languageButtonVisible(4)", nullptr, "False"},
    });
    std::set<std::string> seen;
    Json params = Json::parse(R"({"list": ["x", "y"]})");
    // Both items must turn up, which proves the list is split and picked from, not returned whole.
    for (int i = 0; i < 100 && seen.size() < 2; ++i) {
        seen.insert(TypeString::Stringlize("/getRandomStringFromArray(${list})", &params));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"x", "y"}));
}

}  // namespace
