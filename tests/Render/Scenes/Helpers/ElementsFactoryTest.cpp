/*
 * Tests the way from an element record to a live object in a scene. CreateGameObject picks the
 * class by type and turns a group into an inline component built from its members, while
 * FormatGameObjData resolves percentages and templates. AddGameObject goes further: it takes over
 * a matching element from HandoffElements or creates a new one, then files it in the scene's
 * Elements under its parent object. Later tests cover the collecting of element jobs and the
 * translation of elements and jobs when the locale changes. The fixture's scene is called s1,
 * which is why object names end in that id.
 */
#include <gtest/gtest.h>

#include "Render/Components/GameObjects/ZoBackgroundImage.h"
#include "Render/Components/GameObjects/ZoButton.h"
#include "Render/Components/GameObjects/ZoGameLog.h"
#include "Render/Components/GameObjects/ZoGroup.h"
#include "Render/Components/GameObjects/ZoSprite.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

class ElementsFactoryTest : public ElementTest {
protected:
    // Works on a local record because CreateGameObject may rewrite the element it is given, as it
    // does for groups. A test that wants to see those changes has to call the helper directly.
    std::shared_ptr<ZoGameObject> Create(const std::string& json, const std::vector<Element>& elements = {}) {
        Element record = Record(json);
        return ZoSceneHelper::CreateGameObject(scene.get(), record, elements);
    }
    // A missing value becomes NaN, which equals nothing, so the comparison fails in the test
    // instead of throwing.
    static float Num(const OptStr& text) { return std::stof(text.value_or("nan")); }
};

// An element kind that only records how it is reached.
class HandedElement : public ZoGameObject {
public:
    // Sets the type and handoffKey that a handoff is matched by, and the id it is filed under. The
    // bare engine object serves as both container and rect transform, so a new parent or name can
    // be observed without any real content.
    HandedElement(const std::string& id, const std::string& type, const std::string& key) {
        zoType = type;
        _config._cid = OptStr(id);
        _config.handoffKey = OptStr(key);
        Engine::Object* o = Engine::Object::Create("handed");
        _container = Engine::Ref<Engine::Object>(o);
        _rectTransform = _container;
    }
    int renders = 0;
    // Counts the call and finishes with PostRender, ignoring its arguments, so a test can tell
    // whether a reused element was rendered and how often.
    void Render(const JsonMap&, bool, bool) override {
        ++renders;
        PostRender();
    }
};

// Types are matched with case, so "Text" creates nothing.
TEST_F(ElementsFactoryTest, TypeTable) {
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoBackgroundImage>(Create(R"({"type": "bg"})")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoButton>(Create(R"({"type": "btn"})")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoSprite>(Create(R"({"type": "img"})")));
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoText>(Create(R"({"type": "text", "text": "hi"})")));
    auto component = Create(R"({"type": "component", "from": "card"})");
    ASSERT_TRUE(component);
    EXPECT_EQ(component->GetZoType(), "component");
    auto group = Create(R"({"type": "group", "_cid": "g"})");
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoGroup>(group));
    EXPECT_EQ(group->GetZoType(), "group");
    EXPECT_EQ(group->GetGameObject()->Name(), "component:g:s1");  // named while it was built as a component
    auto log = Create(R"({"type": "gameLog", "_cid": "log"})");
    EXPECT_TRUE(std::dynamic_pointer_cast<ZoGameLog>(log));
    EXPECT_EQ(log->GetGameObject()->Name(), "gameLog:log:s1");

    // Null is the normal answer here, not an error. Among the reasons are a component without
    // "from", an inactive element, a video whose url is only a space, and an image with a groupId,
    // which is left for its group to build.
    for (const char* json : {R"({"type": "component"})", R"({"type": "text", "isActive": "false"})",
                             R"({"type": "video", "url": " "})", R"({"type": "music"})", R"({"type": "Text"})", R"({"type": "input"})",
                             R"({"type": "spriteSheet"})", R"({"type": "audio"})", R"({"type": "live2d"})",
                             R"({"type": "img", "groupId": "g"})", R"({})"})
        EXPECT_EQ(Create(json), nullptr) << json;
}

// Horizontal values are taken from 1920 and vertical ones from 1080: 50% gives 960, 25% gives 270
// and a width of 10% gives 192. Opacity keeps its percent sign. Of the two templated colours only
// textStrokeColor is filled in; color keeps its template. Left, top, url and opacity are also
// copied to x, y, texture and alpha.
TEST_F(ElementsFactoryTest, FormatResolvesPercentagesAndTemplates) {
    Element e = Record(R"({
        "url": "$${dir}/a.png",
        "style": {"left": "50%", "top": "25%", "width": "10%", "height": "$${h}", "opacity": "50%",
                  "angle": "$${turn}", "color": "$${c}", "textStrokeColor": "$${c}", "anchor": [0.5, 1]}})");
    ZoSceneHelper::FormatGameObjData(e, MakeJsonMap(Json{{"dir", "img"}, {"h", "40%"}, {"turn", "15"}, {"c", "#fff"}}),
                                     1920, 1080);
    EXPECT_EQ(e.style.left, "960");
    EXPECT_EQ(e.x, "960");
    EXPECT_EQ(e.style.top, "270");
    EXPECT_EQ(e.y, "270");
    EXPECT_EQ(e.style.width, "192");
    EXPECT_EQ(e.style.height, "40%");  // percent looked for before templates
    EXPECT_EQ(e.style.opacity, "50%");
    EXPECT_EQ(e.style.alpha, "50%");
    EXPECT_EQ(e.style.angle, "15");
    EXPECT_EQ(e.style.color, "$${c}");
    EXPECT_EQ(e.style.textStrokeColor, "#fff");
    EXPECT_EQ(e.url, "img/a.png");
    EXPECT_EQ(e.texture, "img/a.png");
    ASSERT_TRUE(e.anchor);
    EXPECT_EQ(*e.anchor, (std::vector<double>{0.5, 1}));

    // Absent values must stay absent and not turn into "0" or empty text, and null parameters are
    // accepted.
    Element none = Record(R"({"style": {}})");
    ZoSceneHelper::FormatGameObjData(none, nullptr, 1920, 1080);
    EXPECT_FALSE(none.x.has_value());
    EXPECT_FALSE(none.texture.has_value());
}

TEST_F(ElementsFactoryTest, GroupBecomesInlineComponent) {
    const std::vector<Element> elements = {
        Record(R"({"_cid": "g", "type": "group", "style": {"left": "100", "top": "50", "opacity": "0.5",
                   "color": "#fff"}, "effects": [{"type": "animate", "for": "fadeIn"}]})"),
        Record(R"({"_cid": "a", "type": "img", "groupId": "g", "effects": [{"for": "move"}],
                   "style": {"left": "110", "top": "60", "width": "20", "height": "10"}})"),
        Record(R"({"_cid": "b", "type": "img", "groupId": "g", "style": {"left": "150", "top": "90",
                   "width": "10", "height": "10"}})"),
        Record(R"({"_cid": "c", "type": "img", "groupId": "other"})"),
    };
    // A copy, because the call writes the computed style and component into the record that the
    // checks below read.
    Element group = elements[0];
    auto obj = ZoSceneHelper::CreateGameObject(scene.get(), group, elements);
    ASSERT_TRUE(obj);

    // The group's own left and top are the box's corner, and the members' far edges set its size.
    // Right is 150+10 = 160 and bottom 90+10 = 100, so the box is 160-100 = 60 wide and 100-50 =
    // 50 high. Left and top then move to its centre: 100+30 = 130 and 50+25 = 75.
    EXPECT_FLOAT_EQ(Num(group.style.left), 130);
    EXPECT_FLOAT_EQ(Num(group.style.top), 75);
    EXPECT_FLOAT_EQ(Num(group.style.width), 60);
    EXPECT_FLOAT_EQ(Num(group.style.height), 50);
    EXPECT_EQ(*group.style.anchor, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(group.style.opacity, "0.5");
    // The group's style is not carried over whole: opacity stays, since it applies to the box, but
    // color is dropped.
    EXPECT_FALSE(group.style.color.has_value());
    EXPECT_EQ(group.component.id, "g");
    EXPECT_DOUBLE_EQ(group.component.meta.editorConfig.width, 60);
    EXPECT_DOUBLE_EQ(group.component.meta.editorConfig.height, 50);
    ASSERT_EQ(group.component.elements->size(), 2u);
    const Element& a = (*group.component.elements)[0];
    // Members become relative to the box's corner: 110-100 = 10 and 60-50 = 10 for a, 150-100 = 50
    // and 90-50 = 40 for b.
    EXPECT_EQ(a.style.left, "10");
    EXPECT_EQ(a.style.top, "10");
    // Has to be cleared, since an element that still carries a groupId is refused by
    // CreateGameObject, as the loop at the end shows.
    EXPECT_EQ(a.groupId, "");
    EXPECT_TRUE(a.effects && a.effects->empty());  // the group's effects move the whole group
    EXPECT_EQ((*group.component.elements)[1].style.left, "50");
    EXPECT_EQ((*group.component.elements)[1].style.top, "40");

    // Members are drawn inside the group: (10, 10) from the box's corner, the box centred at (130, 75).
    const Engine::RectTransform& box = Rect(obj);
    EXPECT_EQ(box.sizeDelta, Engine::Vector2(60, 50));
    // Design coordinates start at the top left with y downwards, anchored positions at the centre
    // with y upwards. Half of 1920 by 1080 is 960 by 540, which gives (-830, 465).
    EXPECT_EQ(box.anchoredPosition, Engine::Vector2(130 - 960, 540 - 75));
    auto member = obj->GetChildElements()->GetElement("a");
    ASSERT_TRUE(member);
    EXPECT_EQ(member->GetGameObject()->Parent(), obj->GetGameObject());
    EXPECT_EQ(member->parentId, "g");
    EXPECT_EQ(member->elementConfig.x, 10 - 30 + 960);  // the box centre sits at the design centre

    // Members met on their own in the scene's list are skipped, or they would be drawn twice, once
    // alone and once inside the group.
    for (std::size_t i = 1; i < 3; ++i) {
        Element m = elements[i];
        EXPECT_EQ(ZoSceneHelper::CreateGameObject(scene.get(), m, elements), nullptr);
    }
}

// Members are not formatted before the box is computed, so "50%" is not 960 but 0, and 0-100 gives
// -100.
TEST_F(ElementsFactoryTest, GroupMemberWithPercentCountsAsZero) {
    const std::vector<Element> elements = {
        Record(R"({"_cid": "g", "type": "group", "style": {"left": "100", "top": "50"}})"),
        Record(R"({"_cid": "a", "type": "img", "groupId": "g", "style": {"left": "50%", "top": "60",
                   "width": "20", "height": "10"}})"),
    };
    Element group = elements[0];
    ZoSceneHelper::CreateGameObject(scene.get(), group, elements);
    EXPECT_EQ((*group.component.elements)[0].style.left, "-100");
}

// Neither the group has an id nor the image a groupId, and two missing values must not count as a
// match. With no members the size is 0, so the centre stays at the corner, 100.
TEST_F(ElementsFactoryTest, GroupWithoutIdOrMembersIsEmpty) {
    const std::vector<Element> elements = {Record(R"({"type": "img", "style": {"left": "5"}})")};
    Element group = Record(R"({"type": "group", "style": {"left": "100", "top": "50"}})");
    ASSERT_TRUE(ZoSceneHelper::CreateGameObject(scene.get(), group, elements));
    EXPECT_TRUE(group.component.elements->empty());
    EXPECT_EQ(group.style.width, "0");
    EXPECT_EQ(group.style.left, "100");
}

// The result is left, top, right, bottom. The first element is centred on (100, 100) and covers 80
// to 120 by 90 to 110; the second has an unreadable left that counts as 0 and covers 0 to 10 by 10
// to 20. An empty list returns the starting values untouched, whose right is less than left, so it
// cannot be used as a box.
TEST_F(ElementsFactoryTest, CalcBoundHonoursAnchors) {
    const std::vector<Element> elements = {
        Record(R"({"style": {"left": "100", "top": "100", "width": "40", "height": "20", "anchor": [0.5, 0.5]}})"),
        Record(R"({"style": {"left": "x", "top": "10", "width": "10", "height": "10"}})"),
    };
    EXPECT_EQ(ZoSceneHelper::CalcBound(elements), (std::vector<float>{0, 10, 120, 110}));
    EXPECT_EQ(ZoSceneHelper::CalcBound({}), (std::vector<float>{1920, 1080, -999999, -999999}));
}

// A handoff needs both the key and the type to match. The img request with the key "hero"
// therefore leaves the waiting element where it is, and only the animation request takes it out.
TEST_F(ElementsFactoryTest, AddGameObjectReusesHandedOverElement) {
    auto handed = std::make_shared<HandedElement>("old", "animation", "hero");
    handed->PostRender();
    scene->HandoffElements->AddElement(handed);

    // Same key, another type: a new object.
    auto other = scene->AddGameObject(Record(R"({"_cid": "n", "type": "img", "handoffKey": "hero"})"));
    ASSERT_TRUE(other);
    EXPECT_NE(other, handed);
    EXPECT_EQ(scene->HandoffElements->Count(), 1u);

    auto reused = scene->AddGameObject(
        Record(R"({"_cid": "old", "type": "animation", "handoffKey": "hero", "style": {"left": "50%"}})"));
    EXPECT_EQ(reused, handed);
    EXPECT_EQ(scene->HandoffElements->Count(), 0u);
    // The new record's left of 50% has become 960 in the old object's config, so reuse runs the
    // same formatting as creation.
    EXPECT_EQ(handed->_config.x, "960");  // formatted and patched
    EXPECT_EQ(handed->renders, 1);
    EXPECT_EQ(handed->GetGameObject()->Parent(), scene->subGameObject.Get());
    // Taken over elements are renamed and moved under this scene's object, as type, id and scene
    // id, so nothing still refers to the place they came from.
    EXPECT_EQ(handed->GetGameObject()->Name(), "animation:old:s1");
    EXPECT_EQ(scene->Elements->GetElement("old"), handed);
    EXPECT_EQ(scene->Elements->GetElement("n"), other);

    EXPECT_EQ(scene->AddGameObject(Record(R"({"type": "img", "isActive": "false"})")), nullptr);
}

// The callback hands the music object back to its caller but neither files it nor puts it under
// the scene's object.
TEST_F(ElementsFactoryTest, AudioObjectsAreNotFiled) {
    auto music = std::make_shared<HandedElement>("m", "music", "");
    EXPECT_EQ(scene->_AddGameObjectCallback(music), music);
    EXPECT_EQ(scene->Elements->Count(), 0u);
    EXPECT_NE(music->GetGameObject()->Parent(), scene->subGameObject.Get());
}

// Jobs of before_mount come first, then those of mounted. Jobs inside an "if" are picked up at the
// place of the "if", other types are skipped, and an "if" without branches is tolerated.
TEST_F(ElementsFactoryTest, CollectsElementJobsOfBothLists) {
    scene = MakeScene(R"({"uuid": "s1",
        "before_mount": [{"type": "element", "element": "a"}, {"type": "db"},
            {"type": "if", "ifs": [{"conds": [{"a": {"from": "1"}, "b": {"from": "1"}, "op": "="}],
                                    "jobs": [{"type": "element", "element": "b"}, {"type": "if"}]}]}],
        "mounted": [{"type": "element", "element": "c"}]})");
    std::vector<Job>& jobs = scene->GetCurrElementJobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].element, "a");
    EXPECT_EQ(jobs[1].element, "b");
    EXPECT_EQ(jobs[2].element, "c");
    // Every call returns the same vector, so a reference kept from an earlier call sees the
    // refilled content. Copy the jobs if they must outlast the next call.
    EXPECT_EQ(&scene->GetCurrElementJobs(), &jobs);
    EXPECT_EQ(jobs.size(), 3u);  // refilled, not appended
}

// Three sources of translation meet here: t1 has its own t entry, t2 gets its text from an element
// job, and i1 has its url looked up in the I18n config, which maps bg.png to bg-en.png for "en".
TEST_F(ElementsFactoryTest, TranslationAfterLanguageChange) {
    I18n::config = MakeList<I18nConfig>({I18nConfig("bg.png", "bg-en.png", "en")});
    scene = MakeScene(R"({"uuid": "s1",
        "elements": [
            {"_cid": "t1", "type": "text", "text": "Hallo", "t": [{"key": "text", "value": "Hello", "lang": "en"}]},
            {"_cid": "t2", "type": "text", "text": "Model"},
            {"_cid": "i1", "type": "img", "url": "bg.png"}],
        "before_mount": [{"type": "element", "element": "t2",
            "payload": {"text": "Job"}, "t": [{"key": "payload.text", "value": "Job en", "lang": "en"}]}]})");
    // Iterates over a copy, so the loop stays valid whatever adding an element does to
    // modelElements.
    for (const Element& e : std::vector<Element>(scene->modelElements)) scene->AddGameObject(e);
    ASSERT_EQ(scene->Elements->Count(), 3u);
    EXPECT_EQ(scene->Elements->GetElement("t1")->parsedText, "Hallo");

    I18n::locale = "en";
    // The locale has to be set before the rerender, which reads it, and the flag is what lets
    // RerenderAll do its work. It clears the flag afterwards, so one change leads to one pass.
    scene->needRenderAll = true;
    scene->RerenderAll(true);
    EXPECT_FALSE(scene->needRenderAll);
    EXPECT_EQ(scene->Elements->GetElement("t1")->parsedText, "Hello");
    // The job's translated payload wins over the model's own text "Model", although the test
    // itself never runs the job.
    EXPECT_EQ(scene->Elements->GetElement("t2")->parsedText, "Job en");
    EXPECT_EQ(scene->Elements->GetElement("i1")->_config.texture, "bg-en.png");

    // Nothing happens without the flag.
    scene->Elements->GetElement("t1")->PatchConfig(Record(R"({"text": "Changed"})"));
    scene->RerenderAll(false);
    // The patch has changed the config, but parsedText still holds the result of the last render.
    EXPECT_EQ(scene->Elements->GetElement("t1")->parsedText, "Hello");
}

// The config list is empty, so only the t entries can translate. Job entries use keys with the
// prefix "payload.", element entries the bare field name.
TEST_F(ElementsFactoryTest, TranslateJobLeavesTextureAlone) {
    I18n::config = MakeList<I18nConfig>();
    I18n::locale = "en";
    Job job = FromJson<Job>(Json::parse(R"({"payload": {"url": "a.png", "texture": "a.png"},
        "t": [{"key": "payload.url", "value": "b.png", "lang": "en"}]})"));
    ZoSceneHelper::TranslateJob(job);
    EXPECT_EQ(job.payload.url, "b.png");
    // In a job, url and texture are independent, so a translated url leaves the texture as it was.
    // In the element below, the texture follows the url.
    EXPECT_EQ(job.payload.texture, "a.png");

    Element e = Record(R"({"url": "a.png", "text": "x", "t": [{"key": "url", "value": "c.png", "lang": "en"}]})");
    ZoSceneHelper::TranslateElement(e);
    EXPECT_EQ(e.url, "c.png");
    EXPECT_EQ(e.texture, "c.png");
    // A field without a t entry for the locale keeps its value.
    EXPECT_EQ(e.text, "x");
}

}  // namespace
}  // namespace ElementTests
