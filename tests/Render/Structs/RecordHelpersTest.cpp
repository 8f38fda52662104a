/*
 * Checks the helper methods of the render records: flag reading, merging, deep cloning, schema
 * bounds as text, and the optional text type OptStr that most of these rest on. Records are mostly
 * built from JSON text with FromJson, passed through one helper and compared field by field. The
 * thread running through the tests is that an absent value, an empty text and a blank text are
 * three different inputs, and each helper has its own rule for them.
 */
#include <gtest/gtest.h>

#include "Render/Structs/DbSchema.h"
#include "Render/Structs/Job.h"

using Engine::Json;
using namespace Render;

TEST(RecordHelpers, FlagsAreTrueWhenAbsent) {
    struct Case {
        OptStr flag;
        bool active;
    } cases[] = {
        {std::nullopt, true}, {"True", true},  {" TRUE ", true},  {"true\n", true}, {"false", false},
        {"yes", false},       {"", false},     {"1", false},      {"FALSE", false},
    };
    // An absent flag counts as true. A present one must read "true" once case and surrounding
    // white space are set aside, so "", "1" and "yes" are all false. The four records have to
    // agree on this.
    for (const auto& c : cases) {
        Element e;
        e.isActive = c.flag;
        e.isWebPosition = c.flag;
        Job j;
        j.isActive = c.flag;
        ElementAnimation a;
        a.autoplay = c.flag;
        const char* shown = c.flag ? c.flag->c_str() : "(null)";
        EXPECT_EQ(e.IsActive(), c.active) << shown;
        EXPECT_EQ(e.IsWebPosition(), c.active) << shown;
        EXPECT_EQ(j.IsActive(), c.active) << shown;
        EXPECT_EQ(a.IsAutoplay(), c.active) << shown;
    }
}

TEST(RecordHelpers, ElementMergePatchesPresentFieldsOnly) {
    Element obj = FromJson<Element>(Json::parse(R"({
        "_cid": "a", "type": "img", "url": "/old.png", "text": "old", "stopList": ["s1"],
        "style": {"left": "10", "top": "20", "color": "#fff"},
        "fadeIn": {"isActive": "true", "duration": "300"},
        "animation": {"interval": "100", "yoyo": "false"},
        "config": {"meta": {"image": "old.png"}, "frames": {"f": {"frame": {"w": 8}}}},
        "newVolume": 0.5, "isPlaying": true, "component": {"id": "c1"}})"));
    Element source = FromJson<Element>(Json::parse(R"({
        "type": "text", "url": "/new.png", "stopList": [],
        "style": {"left": " ", "top": "", "color": "red", "anchor": [0, 1]},
        "fadeIn": {"duration": ""},
        "animation": {"yoyo": "true"},
        "config": {"meta": {"image": "new.png"}},
        "newVolume": 1, "isPlaying": false, "component": {"id": "c2"}})"));
    // The merge changes obj in place. Fields the source lacks, such as text, keep their old value,
    // and nested records are merged field by field, so animation keeps its interval while yoyo
    // changes.
    Element::Merge(obj, source);

    EXPECT_EQ(obj._cid, "a");
    EXPECT_EQ(obj.type, "img");  // never replaced
    EXPECT_EQ(obj.url, "/new.png");
    EXPECT_EQ(obj.text, "old");
    // An empty list is still a present one, so it replaces ["s1"]; only an absent list would leave
    // the old one.
    EXPECT_TRUE(obj.stopList->empty());
    EXPECT_EQ(obj.style.left, "10");  // blank texts keep the old value
    EXPECT_EQ(obj.style.top, "20");
    EXPECT_EQ(obj.style.color, "red");
    // The target had no anchor, so this also shows that a merge fills in absent fields.
    EXPECT_EQ(*obj.style.anchor, (std::vector<double>{0, 1}));
    EXPECT_EQ(obj.fadeIn.isActive, "true");
    EXPECT_EQ(obj.fadeIn.duration, "");  // an empty fade text is copied
    EXPECT_EQ(obj.animation.interval, "100");
    EXPECT_EQ(obj.animation.yoyo, "true");
    EXPECT_EQ(obj.config.meta.image, "old.png");  // a config without frames is ignored
    // The volume, the playing state and the component stay as they were although the source sets
    // all three.
    EXPECT_DOUBLE_EQ(obj.newVolume, 0.5);
    EXPECT_TRUE(obj.isPlaying);
    EXPECT_EQ(obj.component.id, "c1");

    // A config that has frames replaces the old frames as a whole instead of uniting them: "g"
    // comes in and "f" goes.
    Element withFrames = FromJson<Element>(Json::parse(R"({"config": {"meta": {"image": "n.png"}, "frames": {"g": {}}}})"));
    Element::Merge(obj, withFrames);
    EXPECT_EQ(obj.config.meta.image, "n.png");
    EXPECT_TRUE(obj.config.frames->count("g") == 1);
    EXPECT_FALSE(obj.config.frames->count("f") == 1);
}

TEST(RecordHelpers, DeepClonesOwnTheirValues) {
    Effect effect = FromJson<Effect>(Json::parse(R"({"for": "move", "params": {"to": {"x": 1}}})"));
    // A plain copy of a record shares its lists and maps with the original, so DeepClone is what a
    // caller needs before editing one. The edits below reach into nested values to show that no
    // level is shared.
    Effect copy = effect.DeepClone();
    (*copy.paramsObj)["to"]["x"] = 2;
    (*copy.paramsObj)["extra"] = true;
    EXPECT_EQ((*effect.paramsObj)["to"]["x"], Json(1));
    EXPECT_FALSE(effect.paramsObj->contains("extra"));
    // Cloning an absent value leaves it absent and does not create an empty object.
    EXPECT_FALSE(Effect{}.DeepClone().paramsObj);

    Prop prop = FromJson<Prop>(Json::parse(R"({"default": {"v": [1]}, "list": ["a"], "t": [{"key": "k"}]})"));
    Prop pcopy = prop.DeepClone();
    pcopy.list->push_back("b");
    pcopy.t->clear();
    pcopy.defaultValue["v"].push_back(2);
    EXPECT_EQ(prop.list->size(), 1u);
    EXPECT_EQ(prop.t->size(), 1u);
    EXPECT_EQ(prop.defaultValue, Json::parse(R"({"v": [1]})"));
    EXPECT_FALSE(Prop{}.DeepClone().list);
}

TEST(RecordHelpers, SchemaBoundsAsText) {
    struct Case {
        const char* value;
        OptStr text;
    } cases[] = {
        {"5", "5"}, {"-3", "-3"}, {"2.5", "2.5"}, {"\"7\"", "7"}, {"\"\"", ""},
        {"null", std::nullopt}, {"true", std::nullopt}, {"[1]", std::nullopt}, {"{}", std::nullopt},
    };
    for (const auto& c : cases) {
        Json j = Json::object();
        // The chained assignment gives the four bounds the same value, so one table row tests all
        // four text methods.
        j["minLength"] = j["maxLength"] = j["minimum"] = j["maximum"] = Json::parse(c.value);
        DbSchemaProperty p = FromJson<DbSchemaProperty>(j);
        // Numbers and strings become text, and "" stays a present, empty text. Null, booleans,
        // arrays and objects give an absent bound.
        EXPECT_EQ(p.minLengthStr(), c.text) << c.value;
        EXPECT_EQ(p.maxLengthStr(), c.text) << c.value;
        EXPECT_EQ(p.minimumStr(), c.text) << c.value;
        EXPECT_EQ(p.maximumStr(), c.text) << c.value;
    }
    EXPECT_FALSE(DbSchemaProperty{}.maximumStr());
}

TEST(RecordHelpers, I18nConfigFromJsonObject) {
    I18nConfig c(Json::parse(R"({"key": "text", "value": 5, "Lang": "en"})"));
    EXPECT_EQ(c.key, "text");
    EXPECT_EQ(c.value, "5");
    // This constructor differs from FromJson, which also binds keys that differ in case.
    EXPECT_FALSE(c.lang);  // exact member names only
    I18nConfig none(Json::array());
    // A value that is not an object leaves the three fields absent and does not throw.
    EXPECT_FALSE(none.key || none.value || none.lang);
}

TEST(RecordHelpers, OptionalTextKeepsAbsentApartFromEmpty) {
    OptStr absent, empty(""), text("a");
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent, OptStr(std::nullopt));
    EXPECT_FALSE(absent == "");
    EXPECT_TRUE(empty == "");
    // Absent sorts before every text, the empty one included, as std::optional orders its values.
    EXPECT_LT(absent, empty);
    EXPECT_LT(empty, text);
    OptStr copy = text;
    copy.emplace("b");  // replaces the copy's text only
    EXPECT_EQ(text, "a");
    EXPECT_EQ(copy, "b");
    EXPECT_EQ(std::optional<std::string>(absent), std::nullopt);
    EXPECT_EQ(OptStr(std::optional<std::string>("x")), "x");
    // A null C string becomes an absent value, where building a std::string from it would be
    // undefined behaviour.
    EXPECT_EQ(OptStr(static_cast<const char*>(nullptr)), std::nullopt);
    EXPECT_EQ(absent.value_or("d"), "d");
    EXPECT_THROW(absent.value(), std::bad_optional_access);
}
