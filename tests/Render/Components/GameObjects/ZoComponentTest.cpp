/*
 * Builds ZoComponent objects from a definition held in App::_cacheComp and checks their scaling,
 * texts, jobs, effects, re-renders and teardown. A test edits the cached definition first and
 * places the component afterwards, because children are built and undeferred jobs have run by the
 * time the constructor returns. Deferred jobs move on when a test advances the default tween
 * manager, so the tests step time by hand and then read texts, timers or console lines. The cache
 * is static and shared between tests, which is why the fixture empties it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ZoComponent.h"
#include "Render/Components/GameObjects/ZoText.h"
#include "tests/Render/Components/GameObjects/ElementFixture.h"

namespace ElementTests {
namespace {

// The "card" definition has a design area of 400 by 300, a text fed by the "greet" prop, an image,
// an inactive image, and a job that changes the text after 500 ms. Many expected numbers below
// derive from these values, so a change here shifts them.
class ZoComponentTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        App::_cacheComp.clear();
        App::_cacheComp["card"] = FromJson<Component>(Json::parse(R"({
            "id": "card",
            "meta": {"editorConfig": {"width": 400, "height": 300}},
            "props": {"greet": {"type": "text", "default": "Hi"}},
            "elements": [
                {"_cid": "t", "type": "text", "text": "${greet}", "style": {"left": "100", "top": "50",
                 "fontSize": "20", "width": "100"}},
                {"_cid": "pic", "type": "img", "style": {"left": "100", "top": "50", "width": "40", "height": "20"}},
                {"_cid": "off", "type": "img", "isActive": "false"}],
            "data": {"jobs": [{"type": "element", "element": "t", "delay": "500", "payload": {"text": "Later"}}]}})"));
    }
    void TearDown() override {
        App::_cacheComp.clear();
        ElementTest::TearDown();
    }
    // The style is pasted into the record as it stands, so it must be the text of a JSON object.
    // With the centred anchor, x 960 and y 540 are the middle of a 1920 by 1080 design, which
    // gives an anchored position of (0, 0).
    std::shared_ptr<ZoComponent> Place(const std::string& style) {
        return std::make_shared<ZoComponent>(
            scene.get(), Record(R"({"_cid": "c1", "type": "component", "from": "card", "x": "960", "y": "540",
                                    "anchor": [0.5, 0.5], "style": )" + style + "}"));
    }
    // Takes seconds, while the delays in job records are milliseconds: Advance(0.3f) covers 300 of
    // a "500" delay.
    static void Advance(float seconds) { Engine::TweenManager::Default().Update(seconds); }
};

TEST_F(ZoComponentTest, ScalesFromEditorSizeAndPlacesChildrenInItsBox) {
    auto component = Place(R"({"width": "200", "height": "150"})");
    const Engine::RectTransform& box = Rect(component);
    // The box keeps the design size and is shrunk by its scale: 200 / 400 and 150 / 300 both give
    // 0.5.
    EXPECT_EQ(box.sizeDelta, Engine::Vector2(400, 300));
    EXPECT_EQ(box.localScale, Engine::Vector3(0.5f, 0.5f, 1));
    EXPECT_EQ(box.anchoredPosition, Engine::Vector2(0, 0));

    ASSERT_EQ(component->_elements->Count(), 2u);  // the inactive record yields nothing
    auto pic = component->_elements->GetElement("pic");
    EXPECT_EQ(pic->GetGameObject()->Parent(), component->GetGameObject());
    EXPECT_EQ(pic->parentId, "c1");
    // Children are laid out from the box's middle; (100, 50) of the design area is drawn at
    // (50, 25) from the placed box's top-left corner once the box is scaled.
    const Engine::RectTransform& at = Rect(pic);
    EXPECT_EQ(at.pivot, Engine::Vector2(0, 1));
    // Turns the offset from the middle back into one from the top-left corner. The image sits at
    // (100 - 200, 150 - 50) = (-100, 100), so this gives (-100 + 200, 150 - 100) = (100, 50), and
    // the scale of 0.5 makes it (50, 25).
    const Engine::Vector2 fromCorner{at.anchoredPosition.x + box.sizeDelta.x / 2,
                                     box.sizeDelta.y / 2 - at.anchoredPosition.y};
    EXPECT_EQ(fromCorner * box.localScale.x, Engine::Vector2(50, 25));
    EXPECT_EQ(component->_elements->GetElement("t")->parsedText, "Hi");  // the component's props, not the scene's
}

TEST_F(ZoComponentTest, AWidthThatIsNotAboveZeroLeavesTheComponentUnscaled) {
    // Reason per row: absent, zero (would divide 0 by 0 for the box) and unreadable widths.
    for (const char* style : {"{}", R"({"width": "0", "height": "0"})", R"({"width": "wide", "height": "tall"})"}) {
        auto component = Place(style);
        const Engine::RectTransform& box = Rect(component);
        EXPECT_EQ(box.localScale, Engine::Vector3(1, 1, 1)) << style;
        // Without a usable width the box has no size at all; it does not fall back to the 400 by
        // 300 of the design area.
        EXPECT_EQ(box.sizeDelta, Engine::Vector2(0, 0)) << style;
        EXPECT_EQ(component->_componentConfig.scaleX, 1) << style;
    }
}

TEST_F(ZoComponentTest, TextsShowTheComponentsTranslatedPropsAndGivenParamsAsGiven) {
    // A whole Component is parsed just to obtain its props, which then replace those of the card.
    // Its elements and jobs stay as SetUp made them.
    App::_cacheComp["card"].props = FromJson<Component>(Json::parse(R"({"props": {"greet": {"type": "text",
        "default": "Hi", "t": [{"key": "default", "value": "Hello", "lang": "en"}]}}})")).props;
    I18n::locale = "en";
    I18n::config = MakeList<I18nConfig>();
    // The scene gets a prop of the same name, so a lookup in the wrong props would show "Scene"
    // instead of "Hello".
    scene->props = MakeJsonMap(Json::parse(R"({"greet": "Scene"})"));
    auto translated = Place(R"({"width": "400"})");
    EXPECT_EQ(translated->_elements->GetElement("t")->parsedText, "Hello");
    EXPECT_EQ((*translated->_props)["greet"], "Hi");  // the jobs read the untranslated value

    auto given = std::make_shared<ZoComponent>(
        scene.get(), Record(R"({"_cid": "c2", "type": "component", "from": "card", "params": {"greet": "Yo"}})"));
    // A given param replaces the default together with its translation: "Yo" is shown although the
    // locale is "en" and the default has an "en" entry.
    EXPECT_EQ(given->_elements->GetElement("t")->parsedText, "Yo");
}

TEST_F(ZoComponentTest, ALanguageChangeShowsTranslatedTextsOfTheDefinitionAndItsJobs) {
    // A reference into the cache, so these edits reach the definition itself and must come before
    // Place.
    Component& card = App::_cacheComp["card"];
    (*card.elements)[0].t = MakeList<I18nConfig>({I18nConfig("text", "Hello ${greet}", "en")});
    (*card.elements)[1].text = OptStr("Bild");
    (*card.elements)[1].t = MakeList<I18nConfig>({I18nConfig("text", "Picture", "en")});
    (*card.data.jobs)[0].t = MakeList<I18nConfig>({I18nConfig("payload.text", "Later en", "en")});
    auto component = Place(R"({"width": "400"})");
    EXPECT_EQ(component->_elements->GetElement("t")->parsedText, "Hi");

    I18n::locale = "en";
    I18n::config = MakeList<I18nConfig>();
    // The second argument marks a language change. No time is advanced here, yet the job's
    // translated payload shows at once despite its delay of 500 ms; had the definition's own
    // translation won, the text would read "Hello Hi".
    component->Render(nullptr, true, false);
    // The element job's translated payload wins over the definition's text.
    EXPECT_EQ(component->_elements->GetElement("t")->parsedText, "Later en");
    EXPECT_EQ(component->_elements->GetElement("pic")->GetConfig().text, "Picture");
}

TEST_F(ZoComponentTest, RerenderKeepsChildrenAndRestartsJobs) {
    auto component = Place(R"({"width": "400", "height": "300"})");
    auto child = component->_elements->GetElement("t");
    component->PostRender();
    // The job is due at 500 ms. The render at 300 ms starts its delay again, so at 600 ms, when
    // the first timer would have fired, the text is still "Hi"; at 900 ms, which is 600 ms after
    // the restart, it is "Later".
    Advance(0.3f);
    component->Render(nullptr, false, false);  // drops the earlier timer
    EXPECT_EQ(component->_elements->GetElement("t"), child);
    // One timer, not two: the restart replaces the entry instead of adding to it.
    EXPECT_EQ(component->_timers.size(), 1u);
    Advance(0.3f);
    EXPECT_EQ(child->parsedText, "Hi");
    Advance(0.3f);
    EXPECT_EQ(child->parsedText, "Later");
}

TEST_F(ZoComponentTest, ChildrenWithAnimateEffectsGetOneEffectSetEach) {
    (*App::_cacheComp["card"].elements)[1].effects = FromJson<Element>(Json::parse(R"({"effects": [
        {"type": "animate", "for": "fadeIn", "tweenConfig": {"duration": "1000"}},
        {"type": "animate", "for": "fadeOut", "dryrun": "true"},
        {"type": "other", "for": "fadeOut"}]})")).effects;
    auto component = Place(R"({"width": "400"})");
    // Counts animated children, not effects. The image has three effect records, but the dry run
    // and the one of type "other" are left out, so its set holds a single config.
    ASSERT_EQ(component->animationCount(), 1);
    EXPECT_TRUE(component->animations[0]->isPlaying);
    EXPECT_EQ(component->animations[0]->_effectConfigList.size(), 1u);
    component->Render(nullptr, false, true);  // completes the effects; the children are not built again
    EXPECT_EQ(component->animationCount(), 1);
    EXPECT_TRUE(component->animations[0]->IsCompleted());
    component->Destroy();
    EXPECT_EQ(component->animationCount(), 0);
}

TEST_F(ZoComponentTest, DestroyStopsTimersAndChildren) {
    auto component = Place(R"({"width": "400", "height": "300"})");
    // Holding the pointer keeps the child object readable after the component has let go of it.
    auto child = component->_elements->GetElement("t");
    component->Destroy();
    EXPECT_EQ(child->_lifecycle, "destroyed");
    EXPECT_TRUE(component->_timers.empty());
    // One second is well past the job's 500 ms, so a timer that survived Destroy would have
    // changed the text to "Later".
    Advance(1);
    EXPECT_EQ(child->parsedText, "Hi");
}

TEST_F(ZoComponentTest, ADefinitionThatIncludesItselfIsBuiltOnceWithAnErrorLine) {
    // Each definition holds a text and the next component of its row; the last one leads back.
    struct Case {
        const char* reason;
        std::vector<std::string> cycle;
        const char* line;
    } cases[] = {
        {"directly", {"self"}, R"(its definition includes itself ("self" > "self"))"},
        {"through another", {"a", "b"}, R"(its definition includes itself ("a" > "b" > "a"))"},
        {"through two others", {"x", "y", "z"}, R"(its definition includes itself ("x" > "y" > "z" > "x"))"},
    };
    for (const Case& c : cases) {
        console.Clear();
        for (std::size_t i = 0; i < c.cycle.size(); ++i) {
            // The modulo leads the last definition back to the first; in a cycle of one, (0 + 1) %
            // 1 is 0 and the definition names itself.
            const std::string next = c.cycle[(i + 1) % c.cycle.size()];
            App::_cacheComp[c.cycle[i]] = FromJson<Component>(Json::parse(R"({"id": ")" + c.cycle[i] + R"(",
                "elements": [{"_cid": "in-)" + c.cycle[i] + R"(", "type": "component", "from": ")" + next + R"("},
                             {"_cid": "label", "type": "text", "text": "L"}]})"));
        }
        auto outer = std::make_shared<ZoComponent>(
            scene.get(), Record(R"({"_cid": "top", "type": "component", "from": ")" + c.cycle[0] + R"("})"));
        // Down the chain every level is built with its text; the innermost refuses only the repeat.
        std::shared_ptr<ZoComponent> level = outer;
        // For "a" > "b" the outer component is "a" and its child is "b", both with their label.
        // The child of "b" would be "a" again and is missing, so level ends up null after as many
        // steps as the cycle has names.
        for (std::size_t i = 0; i < c.cycle.size(); ++i) {
            ASSERT_TRUE(level) << c.reason;
            EXPECT_TRUE(level->_elements->GetElement("label")) << c.reason;
            level = std::dynamic_pointer_cast<ZoComponent>(level->_elements->GetElement("in-" + c.cycle[i]));
        }
        EXPECT_FALSE(level) << c.reason;
        EXPECT_TRUE(console.Contains(c.line)) << c.reason;
        outer->Destroy();
    }
}

TEST_F(ZoComponentTest, ADefinitionUsedTwiceSideBySideIsNoCycle) {
    App::_cacheComp["pair"] = FromJson<Component>(Json::parse(R"({"id": "pair", "elements": [
        {"_cid": "one", "type": "component", "from": "card"}, {"_cid": "two", "type": "component", "from": "card"}]})"));
    auto pair = std::make_shared<ZoComponent>(scene.get(), Record(R"({"_cid": "p", "type": "component", "from": "pair"})"));
    EXPECT_EQ(pair->_elements->Count(), 2u);
    EXPECT_FALSE(console.Contains("includes itself"));
    auto one = std::dynamic_pointer_cast<ZoComponent>(pair->_elements->GetElement("one"));
    ASSERT_TRUE(one);
    // The chain holds the definitions from the outermost down to this one and no siblings. That is
    // why the second "card" is not taken for a repeat of the first.
    EXPECT_EQ(one->DefinitionChain(), (std::vector<std::string>{"pair", "card"}));
}

// Jobs for missing elements log one line per run, which counts the runs.
class ZoComponentJobsTest : public ZoComponentTest {
protected:
    // Swaps the jobs of the card and keeps its elements and props. Jobs without a delay have
    // already run when this returns.
    std::shared_ptr<ZoComponent> WithJobs(const std::string& jobs, const std::string& style = "{}") {
        App::_cacheComp["card"].data.jobs = FromJson<Component>(Json::parse(R"({"data": {"jobs": )" + jobs + "}}")).data.jobs;
        return Place(style);
    }
    // The extra text goes in before the closing brace, so it must start with a comma.
    static std::string Missing(const std::string& id, const std::string& extra = "") {
        return R"({"type": "element", "element": ")" + id + "\"" + extra + "}";
    }
    // Lists the ids in the order they were logged. The prefix is 15 characters long, and the id
    // reaches up to the next space, so an id used here must not contain one.
    std::vector<std::string> Runs() const {
        std::vector<std::string> ids;
        for (const std::string& line : console.Lines()) {
            const auto at = line.find("RunElementJob: ");
            if (at != std::string::npos) ids.push_back(line.substr(at + 15, line.find(' ', at + 15) - at - 15));
        }
        return ids;
    }
    using Runs_ = std::vector<std::string>;
};

// The three lists are cumulative, as the console is cleared just once per case. With a delay of
// 200 ms and two repeats, the runs fall at 200 and 400 ms, which leaves one run after 300 ms and
// two after 2 s.
TEST_F(ZoComponentJobsTest, JobsRunAtOnceOrDeferredByDelayRepeatAndUseAsync) {
    struct Case {
        const char* reason;
        std::string extra;
        Runs_ atOnce, after300ms, after2s;
    } cases[] = {
        {"no deferral", "", {"x"}, {"x"}, {"x"}},
        {"a delay of 500 ms", R"(, "delay": "500")", {}, {}, {"x"}},
        {"repeat 3 without delay", R"(, "repeat": "3")", {}, {"x", "x", "x"}, {"x", "x", "x"}},
        {"repeat 2, 200 ms before each run", R"(, "delay": "200", "repeat": "2")", {}, {"x"}, {"x", "x"}},
        {"useAsync alone waits for the next tween update", R"(, "useAsync": true)", {}, {"x"}, {"x"}},
    };
    for (const Case& c : cases) {
        console.Clear();
        auto component = WithJobs("[" + Missing("x", c.extra) + "]");
        EXPECT_EQ(Runs(), c.atOnce) << c.reason;
        Advance(0.3f);
        EXPECT_EQ(Runs(), c.after300ms) << c.reason;
        // 17 steps of 100 ms after the first 300 ms make up the 2 s.
        for (int i = 0; i < 17; ++i) Advance(0.1f);
        EXPECT_EQ(Runs(), c.after2s) << c.reason;
        component->Destroy();
    }
}

// The condition compares the component's "greet" prop, "Hi" by default, with "Hi", so the first
// branch is taken and the job under "else" does not run.
TEST_F(ZoComponentJobsTest, AnIfJobRunsTheJobsItChoosesInOrder) {
    auto component = WithJobs(R"([{"type": "if", "ifs": [
        {"conds": [{"a": {"from": "$${greet}"}, "b": {"from": "Hi"}, "op": "="}],
         "jobs": [)" + Missing("a") + "," + Missing("b") + R"(]}], "else": {"jobs": [)" + Missing("no") + "]}}]");
    EXPECT_EQ(Runs(), Runs_({"a", "b"}));
    EXPECT_EQ(component->GetCurrElementJobs().size(), 2u);
}

TEST_F(ZoComponentJobsTest, ClearingTimersRunsNoPendingJob) {
    auto component = WithJobs("[" + Missing("late", R"(, "delay": "500")") + "," +
                              Missing("loop", R"(, "delay": "200", "repeat": "-1")") + "," +
                              Missing("async", R"(, "useAsync": true)") + "]");
    // Nothing has run yet, as all three jobs are deferred. The following second would be enough
    // for the 500 ms job and the async one.
    component->ClearTimers();
    EXPECT_TRUE(component->_timers.empty());
    Advance(1);
    EXPECT_TRUE(Runs().empty());
}

TEST_F(ZoComponentJobsTest, ChosenJobsKeepTheTimersOfTheirRun) {
    // The if-job polls every 100 ms; neither its own run nor the delayed job before it is dropped.
    auto component = WithJobs("[" + Missing("late", R"(, "delay": "250")") + R"(, {"type": "if", "delay": "100",
        "repeat": "3", "ifs": [{"conds": [], "jobs": [)" + Missing("chosen") + "]}]}]");
    for (int i = 0; i < 5; ++i) Advance(0.1f);
    // Runs of "chosen" fall at 100, 200 and 300 ms. The job delayed by 250 ms comes due within the
    // step to 300 ms and is logged before the third of them. An empty list of conditions counts as
    // met.
    EXPECT_EQ(Runs(), Runs_({"chosen", "chosen", "late", "chosen"}));
    // One entry for each of the two top-level jobs; the jobs chosen by the if-job add none.
    EXPECT_EQ(component->_timers.size(), 2u);
}

TEST_F(ZoComponentJobsTest, JobsOfAMountedComponentPlaceChildrenInItsDesignArea) {
    auto component = WithJobs(R"([{"type": "element", "element": "pic", "delay": "100",
        "payload": {"style": {"left": "10", "top": "20"}}},
        {"type": "element", "element": "off", "delay": "100", "payload": {"isActive": "true"}}])",
                              R"({"width": "400", "height": "300"})");
    // Re-renders restart the jobs; the record that yields no child yet is placed only once.
    component->Render(nullptr, false, false);
    component->Render(nullptr, false, false);
    Advance(0.2f);
    EXPECT_EQ(Rect(component->_elements->GetElement("pic")).anchoredPosition, Engine::Vector2(10 - 200, 150 - 20));
    auto off = component->_elements->GetElement("off");
    ASSERT_TRUE(off);
    // This record has no left or top, so both count as 0 and the child lands in the top-left
    // corner of the 400 by 300 area.
    EXPECT_EQ(Rect(off).anchoredPosition, Engine::Vector2(-200, 150));
}

TEST_F(ZoComponentJobsTest, AFailingJobEndsItsRunAndTheComponentStillRenders) {
    // Here "conds" is absent, which is an error, unlike the empty list that counts as met. The
    // error is logged, the job after it is skipped, and the children are still built.
    auto component = WithJobs(R"([{"type": "if", "ifs": [{"jobs": []}]}, )" + Missing("after") + "]");
    EXPECT_TRUE(Runs().empty());
    EXPECT_TRUE(console.Contains("conds"));
    EXPECT_EQ(component->_lifecycle, "mounted");
    EXPECT_EQ(component->_elements->Count(), 2u);
}

}  // namespace
}  // namespace ElementTests
