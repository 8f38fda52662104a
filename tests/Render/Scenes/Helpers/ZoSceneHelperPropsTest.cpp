/*
 * Checks how ZoSceneHelper::SetProps turns prop declarations, given parameters and translation
 * entries into two tables. The table passed in is filled in place with untranslated values, while
 * the returned one holds the declared props after translation to the current locale. Small parsers
 * build the arguments from JSON text. The fixture sets the static I18n state that translation
 * depends on, so a test that wants no translation has to clear the locale itself.
 */
#include "Render/Scenes/Helpers/ZoSceneHelper.h"

#include <gtest/gtest.h>

#include "Render/Models/I18n.h"

using Engine::Json;
using Render::I18nConfig;
using Render::Prop;
using Render::ZoSceneHelper;

namespace {

Render::Map<Prop> Decls(const char* json) { return Render::FromJson<Render::Map<Prop>>(Json::parse(json)); }
Render::JsonMap Table(const char* json) { return Render::MakeJsonMap(Json::parse(json)); }
Render::List<I18nConfig> Entries(const char* json) { return Render::FromJson<Render::List<I18nConfig>>(Json::parse(json)); }

class SetProps : public ::testing::Test {
protected:
    // With an empty config, the French texts expected below have to come from the entries written
    // in the tests themselves.
    void SetUp() override {
        Render::I18n::SetConfig(Render::MakeList<I18nConfig>());
        Render::I18n::SetLocale("fr");
    }
    void TearDown() override {
        // The locale is static and would outlast the test, so it is cleared together with the rest
        // of the I18n state.
        Render::I18n::locale.clear();
        Render::I18n::Destroy();
    }
};

// The default is an index into the list, so "1" means "green", and the key "list.1" addresses that
// same item for translation.
constexpr const char* kColor = R"({"color": {"name": "color", "type": "options", "list": ["red", "green"], "default": "1",
    "t": [{"key": "list.1", "lang": "fr", "value": "vert"}]}})";

TEST_F(SetProps, OptionsPickAListItemAndTranslateIt) {
    struct Case {
        const char* decl;
        const char* parameters;
        const char* props;   // what props holds afterwards
        const char* result;  // the translated table
    };
    // An index past the end (5), a negative one (-1) or a missing list gives an empty string. Text
    // that is no number ("x") falls back to item 0, "red", and so does an empty parameter, which
    // is not replaced by the default "1".
    const Case cases[] = {
        {R"({"c": {"type": "options", "list": ["red", "green"], "default": "1"}})", nullptr,
         R"({"c": "green"})", R"({"c": "green"})"},
        {R"({"c": {"type": "options", "list": ["red", "green"], "default": "5"}})", nullptr, R"({"c": ""})", R"({"c": ""})"},
        {R"({"c": {"type": "options", "list": ["red", "green"], "default": -1}})", nullptr, R"({"c": ""})", R"({"c": ""})"},
        {R"({"c": {"type": "options", "default": "0"}})", nullptr, R"({"c": ""})", R"({"c": ""})"},
        {R"({"c": {"type": "options", "list": ["red", "green"], "default": "x"}})", nullptr, R"({"c": "red"})", R"({"c": "red"})"},
        {kColor, nullptr, R"({"color": "green"})", R"({"color": "vert"})"},
        // A value given from outside is never translated.
        {kColor, R"({"color": "1"})", R"({"color": "green"})", R"({"color": "green"})"},
        {kColor, R"({"color": ""})", R"({"color": "red"})", R"({"color": "red"})"},
    };
    for (const Case& c : cases) {
        auto props = Table("{}");
        auto result = ZoSceneHelper::SetProps(props, Decls(c.decl), c.parameters ? Table(c.parameters) : nullptr, nullptr);
        ASSERT_TRUE(result) << c.decl;
        EXPECT_EQ(*props, Json::parse(c.props)) << c.decl;
        EXPECT_EQ(*result, Json::parse(c.result)) << c.decl;
    }
}

TEST_F(SetProps, PlainAndArrayValues) {
    // "kept" is not declared: it survives in the table passed in but does not appear in the
    // result.
    auto props = Table(R"({"kept": 1})");
    auto result = ZoSceneHelper::SetProps(props, Decls(R"({
        "title": {"type": "text", "default": "Hello", "t": [{"key": "default", "lang": "fr", "value": "Bonjour"}]},
        "names": {"type": "array", "default": ["a", "b"], "t": [{"key": "default.1", "lang": "fr", "value": "B"}]},
        "count": {"type": "number", "default": 3},
        "none": {"type": "text"}
    })"), nullptr, nullptr);
    // "default.1" translates just the second array item, and props still holds "b", so the
    // translation must not write through to the shared array. "none" has neither a default nor a
    // parameter and gives a null entry instead of being left out.
    EXPECT_EQ(*props, Json::parse(R"({"kept": 1, "title": "Hello", "names": ["a", "b"], "count": 3, "none": null})"));
    EXPECT_EQ(*result, Json::parse(R"({"title": "Bonjour", "names": ["a", "B"], "count": 3, "none": null})"));
}

TEST_F(SetProps, DefaultsReadPropsResolvedBeforeThem) {
    auto props = Table(R"({"outer": "O"})");
    // Declarations resolve in order. For "first", outer is "O" while later is still empty, even
    // though a parameter for it is given, so the text becomes "O-"; "second" then takes the length
    // of that and gets "2". The j delimiter is needed because the formula contains a bracket
    // followed by a quote, which would end a plain raw string.
    auto result = ZoSceneHelper::SetProps(props, Decls(R"j({
        "first": {"default": "$${outer}-${later}"},
        "second": {"default": "=LEN(\"${first}\")"},
        "later": {"default": "L"}
    })j"), Table(R"({"later": "given"})"), nullptr);
    EXPECT_EQ((*props)["first"], "O-");
    EXPECT_EQ((*props)["second"], "2");
    EXPECT_EQ((*result)["later"], "given");
}

TEST_F(SetProps, OwnerTranslationEntries) {
    auto props = Table("{}");
    // The owner's entries address props by path after "params", down into objects and list
    // positions, and they do translate a value given as a parameter. A path that leads to no
    // existing value, such as info.missing or other.name, adds nothing.
    auto result = ZoSceneHelper::SetProps(props, Decls(R"({
        "title": {"default": "Title"},
        "info": {"default": "ignored"}
    })"), Table(R"({"info": {"name": "N", "list": ["x", "y"]}})"), Entries(R"([
        {"key": "params.title", "lang": "fr", "value": "Titre"},
        {"key": "params.info.name", "lang": "fr", "value": "Nom"},
        {"key": "params.info.list.1", "lang": "fr", "value": "Y"},
        {"key": "params.info.missing", "lang": "fr", "value": "M"},
        {"key": "params.other.name", "lang": "fr", "value": "skipped"},
        {"key": "paramsextra", "lang": "fr", "value": "E"},
        {"key": "params", "lang": "fr", "value": "blank"}
    ])"));
    // The undeclared "extra" comes from the key "paramsextra": what follows the prefix is taken as
    // the name even without a dot, and the bare "params" leaves no name and is dropped.
    EXPECT_EQ(*result, Json::parse(R"({"title": "Titre", "info": {"name": "Nom", "list": ["x", "Y"]}, "extra": "E"})"));
    EXPECT_EQ((*props)["title"], "Title");
}

TEST_F(SetProps, WithoutLocaleTranslationKeepsValues) {
    // Both sources of translation are present here, the declaration's "t" and an owner entry, and
    // neither applies without a locale.
    Render::I18n::locale.clear();
    auto props = Table("{}");
    auto result = ZoSceneHelper::SetProps(props, Decls(kColor), nullptr,
                                          Entries(R"([{"key": "params.color", "lang": "fr", "value": "x"}])"));
    EXPECT_EQ(*result, Json::parse(R"({"color": "green"})"));
}

TEST_F(SetProps, NoDeclarationsAndUnreadableValues) {
    auto props = Table(R"({"a": 1})");
    // Null declarations give a null result, and the parameter a=2 is not merged into props either.
    EXPECT_EQ(ZoSceneHelper::SetProps(props, nullptr, Table(R"({"a": 2})"), nullptr), nullptr);
    EXPECT_EQ(*props, Json::parse(R"({"a": 1})"));
    // An object cannot be read as a list index, so the call throws instead of falling back to the
    // first item.
    EXPECT_THROW(ZoSceneHelper::SetProps(props, Decls(R"({"c": {"type": "options", "list": ["x"]}})"),
                                         Table(R"({"c": {"k": 1}})"), nullptr),
                 std::runtime_error);
    EXPECT_THROW(ZoSceneHelper::SetProps(props, Decls(R"({"d": {"default": {"k": 1},
                                         "t": [{"key": "default", "lang": "fr", "value": "x"}]}})"), nullptr, nullptr),
                 std::runtime_error);
}

}  // namespace
