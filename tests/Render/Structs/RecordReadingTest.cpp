/*
 * Checks how JSON game data is read into the Root tree of records and written back. Root::Parse
 * takes the text of a whole document, while FromJson and ToJson convert single records or lists,
 * both guided by the field table that a record type gives through Fields(). The tests fix the
 * rules of key matching, defaults for absent keys, and scalar conversion. They also fix how
 * failures surface: a GameDataError that carries the path to the offending value. The larger tests
 * share one small fixture document, the others use inline JSON.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Ascii.h"
#include "Render/Structs/Root.h"
#include "tests/support/TestSupport.h"

using Engine::Json;
using namespace Render;

namespace {

// Parses the fixture anew on every call. Copies of records share their lists, so a test that edits
// its tree must not hand that tree to another.
Root LoadSmallGame() {
    return Root::Parse(TestSupport::ReadFile(TestSupport::SourceDir() / "tests/fixtures/structs/small-game.json"));
}

}  // namespace

TEST(RecordReading, WholeDocumentReachesEveryLevel) {
    Root root = LoadSmallGame();
    EXPECT_EQ(root.dataVersion, "3");
    EXPECT_EQ(root.app.uuid, "app-1");
    EXPECT_EQ(root.app.templateName, "t1");  // "Template": bound ignoring case
    ASSERT_TRUE(root.app.packs);
    const AppPack& pack = root.app.packs->at(0);
    // The `from` field keeps whatever JSON it is given, here a number and further down an array,
    // so it is compared with a Json value and not with text.
    EXPECT_EQ(pack.jobs->at(0).from.from, Json(1));
    EXPECT_EQ(pack.props->at("who").defaultValue, Json("Ann"));
    EXPECT_EQ(root.app.meta.langConfigList->at(0).shortName, "TH");
    EXPECT_EQ(root.app.meta.render.textOffset->at("NotoSans-Medium").top, -3);
    EXPECT_EQ(root.app.meta.t->at(0).value, "Hello");

    ASSERT_EQ(root.scenes->size(), 2u);
    const GameScene& s1 = root.scenes->at(0);
    const Element& bg = s1.elements->at(0);
    EXPECT_EQ(bg.isActive, "True");
    EXPECT_TRUE(bg.IsActive());
    EXPECT_EQ(bg.style.left, "0");
    EXPECT_EQ(*bg.style.anchor, (std::vector<double>{0.5, 0.5}));
    const Element& say = s1.elements->at(1);
    EXPECT_EQ(say.effects->at(0).forString, "typewriter");
    // Text fields also accept numbers and store them as text, so a comparison with a string says
    // nothing about how the fixture spells the value.
    EXPECT_EQ(say.effects->at(0).tweenConfig.duration, "1200");
    EXPECT_EQ(say.effects->at(0).tweenConfig.props.alpha, "1");
    EXPECT_EQ((*say.effects->at(0).paramsObj)["speed"], Json(3));

    const Job& ifJob = s1.mounted->at(0);
    EXPECT_EQ(ifJob.ifs->at(0).conds->at(0).b.from, Json::parse("[1,2]"));
    EXPECT_EQ(ifJob.ifs->at(0).jobs->at(0).type, "bind");  // absent type
    EXPECT_EQ(ifJob.elseObj.to, "s3");

    EXPECT_EQ(root.components->at(0).data.jobs->at(0).type, "element");
    EXPECT_DOUBLE_EQ(root.components->at(0).meta.editorConfig.height, 360.5);
    const DbSchema& flags = root.db->at("flags");
    EXPECT_EQ(flags.items.properties->at("seen").maximumStr(), "1");
    EXPECT_EQ(flags.items.properties->at("note").maxLengthStr(), "12");
    EXPECT_EQ(flags.defaultValue->at(0), Json::parse(R"({"id":0,"seen":0})"));
    const AppMaterialUploadMeta& meta = root.appMaterials->at(0).upload.meta;
    EXPECT_EQ(meta.config.frames->at("f0").frame.w, 32);
    EXPECT_EQ(meta.config.meta.size.h, 32);
    EXPECT_EQ(meta.files->at(0).path, "/anim/cat.atlas");
    EXPECT_EQ(root.store.id, 42);
    EXPECT_EQ(root.store.game_pack_type, "trial");
}

TEST(RecordReading, AbsentAndEmptyStayApart) {
    Root root = LoadSmallGame();
    // The two scenes hold the two states that must not be mixed up: no parent at all, and a parent
    // whose uuid is the empty text.
    EXPECT_FALSE(root.scenes->at(0).parent_uuid.has_value());  // top level
    EXPECT_EQ(root.scenes->at(1).parent_uuid, "");             // parent with an empty uuid
    EXPECT_FALSE(root.scenes->at(1).elements);                  // absent list
    EXPECT_FALSE(root.scenes->at(0).elements->at(0).text);
}

TEST(RecordReading, ExactKeyWinsOverCaseVariantsWhateverTheOrder) {
    struct Case {
        const char* json;
        OptStr url;
    } cases[] = {
        {R"({"URL": "upper", "url": "exact"})", "exact"},
        {R"({"url": "exact", "Url": "other"})", "exact"},
        {R"({"URL": "first", "Url": "second"})", "first"},
        {R"({"uRl": null})", std::nullopt},
        {R"({"urls": "no field"})", std::nullopt},
    };
    // A key spelled exactly wins wherever it stands in the object. Among keys that differ only in
    // case the first in the document wins, so "URL" beats a later "Url". A key that matches no
    // field is skipped without an error.
    for (const auto& c : cases) EXPECT_EQ(FromJson<Element>(Json::parse(c.json)).url, c.url) << c.json;
}

TEST(RecordReading, RenamedKeysBindAndFieldNamesDoNot) {
    Job job = FromJson<Job>(Json::parse(R"({"for": "default", "event": "click", "else": {"to": "x"},
        "params": {"p": 1}, "__sortOrder": 4, "__pack": {"_cid": "pk"}, "forString": "ignored"})"));
    // The JSON also has a "forString" member. The field is bound to the key "for", so that member
    // is ignored and cannot overwrite "default".
    EXPECT_EQ(job.forString, "default");
    EXPECT_EQ(job.eventName, "click");
    EXPECT_EQ(job.elseObj.to, "x");
    EXPECT_EQ((*job.paramsObj)["p"], Json(1));
    EXPECT_EQ(job._sortOrder, 4);
    EXPECT_EQ(job._pack._cid, "pk");

    Prop prop = FromJson<Prop>(Json::parse(R"({"DEFAULT": [1], "defaultValue": 2})"));
    // Key matching ignores case for renamed keys too, so "DEFAULT" is read, while "defaultValue"
    // is only the C++ field name and matches nothing.
    EXPECT_EQ(prop.defaultValue, Json::parse("[1]"));
}

TEST(RecordReading, DefaultsOnlyForAbsentKeys) {
    EXPECT_EQ(FromJson<Job>(Json::object()).type, "bind");
    // An explicit null is a present key: it clears the field and keeps the default "bind" from
    // being used.
    EXPECT_FALSE(FromJson<Job>(Json::parse(R"({"type": null})")).type.has_value());
    EXPECT_FALSE(Job{}.type.has_value());  // an empty record is not read

    auto volumes = FromJson<AppMetaRender>(Json::parse(R"({"initSysVolume": {"music": 0.25, "voice": null}})"));
    // The object is present, so its missing volumes get the default "0.6", while music keeps its
    // own value and voice stays null.
    EXPECT_EQ(volumes.initSysVolume.music, "0.25");
    EXPECT_EQ(volumes.initSysVolume.sound, "0.6");
    EXPECT_EQ(volumes.initSysVolume.video, "0.6");
    EXPECT_FALSE(volumes.initSysVolume.voice.has_value());
    // Without the object there is nothing to default.
    EXPECT_FALSE(FromJson<AppMeta>(Json::object()).render.initSysVolume.video.has_value());
}

TEST(RecordReading, TextFieldsTakeScalarsAsInvariantText) {
    struct Case {
        const char* value;
        const char* text;
    } cases[] = {
        {"1", "1"}, {"0.5", "0.5"}, {"1.0", "1"}, {"-12", "-12"}, {"1e-7", "1E-07"},
        {"true", "True"}, {"false", "False"}, {"\"\"", ""}, {"\" x \"", " x "},
    };
    // Whole floats lose their fraction, so 1.0 becomes "1". Booleans are written with a capital
    // letter, and strings pass through untrimmed.
    for (const auto& c : cases) {
        Json j = Json::object();
        j["text"] = Json::parse(c.value);
        EXPECT_EQ(FromJson<Element>(j).text, c.text) << c.value;
    }
}

TEST(RecordReading, ScalarFieldsOfOtherTypes) {
    // Number fields accept numeric text and floats with no fraction. Null gives 0, because a plain
    // int has no absent state.
    GameScene s = FromJson<GameScene>(Json::parse(R"({"seq": "3"})"));
    EXPECT_EQ(s.seq, 3);
    EXPECT_EQ(FromJson<GameScene>(Json::parse(R"({"seq": 2.0})")).seq, 2);
    EXPECT_EQ(FromJson<GameScene>(Json::parse(R"({"seq": null})")).seq, 0);
    Job j = FromJson<Job>(Json::parse(R"({"useAsync": "True"})"));
    EXPECT_TRUE(j.useAsync);
    EXPECT_DOUBLE_EQ(FromJson<Element>(Json::parse(R"({"newVolume": "0.3"})")).newVolume, 0.3);
}

TEST(RecordReading, MismatchedValuesFailWithTheirPath) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"scenes": [{}, {"elements": [{"text": {"a": 1}}]}]})", "scenes[1].elements[0].text"},
        {R"({"scenes": {"a": 1}})", "scenes"},
        {R"({"app": {"meta": {"render": {"textOffset": {"Font": {"left": "x"}}}}}})", "app.meta.render.textOffset.Font.left"},
        {R"({"scenes": [{"seq": 3000000000}]})", "scenes[0].seq"},
        {R"({"db": {"t": {"default": [1]}}})", "db.t.default[0]"},
        {R"({"app": {"meta": {"languages": [[]]}}})", "app.meta.languages[0]"},
    };
    // A path joins member names and map keys with dots and puts list positions in brackets. The
    // seq row fails because 3000000000 is above 2147483647, the largest 32-bit int, so the value
    // is refused and not wrapped.
    for (const auto& c : cases) {
        try {
            FromJson<Root>(Json::parse(c.json));
            // Reached only when the read did not throw, so a value that is wrongly accepted fails
            // the test as well.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const GameDataError& e) {
            EXPECT_EQ(e.Path(), c.path) << c.json;
        }
    }
    // Text that is not JSON and a document whose top level is not an object end in the same error
    // type as a bad field, so callers of Parse need a single catch.
    EXPECT_THROW(Root::Parse("{\"app\": "), GameDataError);
    EXPECT_THROW(Root::Parse("[]"), GameDataError);
}

TEST(RecordReading, CopiesShareListsAndMaps) {
    Root root = LoadSmallGame();
    // Copying a record copies its handles to lists and maps, not their contents. The pushed job
    // and the changed prop type therefore show up in the root, while the plain text field `name`
    // belongs to the copy alone. Use DeepClone on the types that have it when the contents must be
    // separate.
    GameScene copy = root.scenes->at(0);
    copy.mounted->push_back(Job{});
    copy.props->at("name").type = "number";
    copy.name = "Renamed";
    EXPECT_EQ(root.scenes->at(0).mounted->size(), 2u);
    EXPECT_EQ(root.scenes->at(0).props->at("name").type, "number");
    EXPECT_EQ(root.scenes->at(0).name, "Start");
}

TEST(RecordWriting, EveryKeyIsWrittenAbsentAsNull) {
    Json j = ToJson(FromJson<Job>(Json::parse(R"({"for": "default", "payload": {"text": "t"}})")));
    EXPECT_EQ(j["type"], Json("bind"));
    EXPECT_EQ(j["for"], Json("default"));
    // An absent nested record is written as an object full of nulls, whereas an absent list such
    // as ifs is written as a plain null.
    EXPECT_TRUE(j.contains("else") && j["else"].is_object());
    EXPECT_TRUE(j["else"]["to"].is_null());
    EXPECT_TRUE(j.contains("__pack") && j.contains("__sortOrder") && j.contains("event"));
    EXPECT_TRUE(j["ifs"].is_null());
    EXPECT_FALSE(j.contains("forString"));
    EXPECT_EQ(j["payload"]["text"], Json("t"));
    EXPECT_TRUE(j["payload"]["style"]["left"].is_null());
    EXPECT_EQ(j["payload"]["isPlaying"], Json(false));
    // One key per entry of the field table, so a field that was skipped or written twice would
    // show up here.
    EXPECT_EQ(j.size(), Job::Fields().Defs().size());
}

TEST(RecordWriting, WrittenRecordsReadBackUnchanged) {
    Root root = LoadSmallGame();
    Json once = ToJson(root);
    // The first read may fill in defaults, so the written form is compared with a second write and
    // not with the fixture text.
    EXPECT_EQ(ToJson(FromJson<Root>(once)), once);
    // Element records of playing sounds go through the same round trip.
    Json sounds = ToJson(root.scenes->at(0).elements);
    EXPECT_EQ(ToJson(FromJson<List<Element>>(sounds)), sounds);
}

namespace {

// Reading falls back to a match that ignores case, so two keys of one table that differ only in
// case would compete for the same member. Lowering each key and inserting it in a set finds such a
// pair, because insert reports false for a key already there.
template <class R>
void ExpectKeysDistinctIgnoringCase(const char* name) {
    std::set<std::string> seen;
    for (const auto& f : R::Fields().Defs())
        EXPECT_TRUE(seen.insert(Engine::Ascii::Lower(f.key)).second) << name << ": " << f.key;
}

}  // namespace

TEST(RecordWriting, NoTableHasTwoKeysEqualIgnoringCase) {
    // A record type is checked only when it is listed here, so a new one needs its own line.
    ExpectKeysDistinctIgnoringCase<Root>("Root");
    ExpectKeysDistinctIgnoringCase<GameApp>("GameApp");
    ExpectKeysDistinctIgnoringCase<GameScene>("GameScene");
    ExpectKeysDistinctIgnoringCase<Element>("Element");
    ExpectKeysDistinctIgnoringCase<ElementStyle>("ElementStyle");
    ExpectKeysDistinctIgnoringCase<Effect>("Effect");
    ExpectKeysDistinctIgnoringCase<Job>("Job");
    ExpectKeysDistinctIgnoringCase<AppPack>("AppPack");
    ExpectKeysDistinctIgnoringCase<Component>("Component");
    ExpectKeysDistinctIgnoringCase<AppMaterialUploadMeta>("AppMaterialUploadMeta");
}

TEST(RecordReading, NestingBeyondTheBoundFailsNamingThePath) {
    // Jobs in packs, `depth` levels deep under the first scene's mounted list.
    const auto nested = [](int depth) {
        // Builds from the inside out: depth 2 gives a pack holding a pack holding the audio job.
        std::string jobs = R"({"type": "audio"})";
        for (int i = 0; i < depth; ++i) jobs = R"({"type": "pack", "jobs": [)" + jobs + "]}";
        return R"({"scenes": [{"uuid": "s", "mounted": [)" + jobs + "]}]}";
    };
    // The test leaves the exact bound open: 200 levels of packs must load and 5000 must fail with
    // an error instead of exhausting the stack.
    const Root fine = Root::Parse(nested(200));
    EXPECT_EQ(fine.scenes->at(0).mounted->at(0).jobs->at(0).type, "pack");

    try {
        Root::Parse(nested(5000));
        FAIL() << "no error";
    } catch (const GameDataError& e) {
        // The call to rfind with position 0 is a starts-with test. The path has hundreds of
        // segments by the time the bound is hit, so only its beginning is compared and printed.
        EXPECT_EQ(e.Path().rfind("scenes[0].mounted[0].jobs[0].jobs[0]", 0), 0u) << e.Path().substr(0, 80);
        EXPECT_NE(e.Problem().find("nested deeper than"), std::string::npos);
    }
    // A value of free JSON (props) is bounded the same way.
    std::string deepArray = std::string(3000, '[') + std::string(3000, ']');
    // The 3000 nested arrays sit in a prop, where no record type limits the shape of the value.
    EXPECT_THROW(Root::Parse(R"({"scenes": [{"uuid": "s", "props": {"p": )" + deepArray + "}}]}"), GameDataError);
}
