/*
 * Checks ZoSceneHelper::RunElementJob, which changes an element either as a raw record before the
 * mount or as a live object after it. The fixture passes in callbacks that note the effects,
 * records and job lists handed over, so the tests can see what the helper asked for without a real
 * scene. A live element is looked up by id first; if there is none, it can be built from its
 * record when the payload activates it. The last test goes through a staged scene and its element
 * job.
 */
#include "Render/Components/Effects/Animation.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

// RunElementJob with recording callbacks over a table of live elements and raw records.
class ElementJob : public JobKindsTest {
protected:
    ElementCollection elements;
    // The records are copied out of the parsed list, so changes made by the helper stay in this
    // vector. "t2" is inactive and has no live element.
    std::vector<Element> raw = *FromJson<List<Element>>(Json::parse(
        R"([{"_cid": "t1", "type": "text", "text": "old"}, {"_cid": "t2", "type": "text", "text": "hidden", "isActive": "false"}])"));
    std::vector<Element> built;      // records given to addGameObject
    std::vector<List<Job>> started;  // job lists given to runJobs
    std::vector<List<Effect>> effectsGiven;  // effect lists given to prepareElementEffects
    // Keeps the animations handed to the helper, so a test can check whether they were started.
    std::vector<std::shared_ptr<Components::Animation>> animations;

    // One set of callbacks serves both lifecycles; the lifecycle argument decides whether the
    // record or the live element is changed.
    void RunJob(const std::string& json, const std::string& lifecycle = "mounted") {
        ZoSceneHelper::RunElementJob(
            [this](const std::shared_ptr<ZoGameObject>& obj, const List<Effect>& effects) {
                effectsGiven.push_back(effects);
                // The animation is made with an empty effect list: the real effects are only
                // noted, and isPlaying is enough to see that the helper played it.
                animations.push_back(std::make_shared<Components::Animation>(obj, MakeList<Effect>(), nullptr));
                return animations.back();
            },
            [this](Element record) -> std::shared_ptr<ZoGameObject> {
                // The record is noted as it arrives, before the element built from it is patched.
                built.push_back(record);
                return std::make_shared<ProbeElement>(record);
            },
            [this](List<Job> jobs) {
                started.push_back(jobs);
                return Engine::CompletedTask();
            },
            elements, raw, lifecycle, MakeJsonMap(), J(json), 1920, 1080);
    }
    // Gives null when the id is not on the stage, which the callers check before using it.
    std::shared_ptr<ProbeElement> Live(const std::string& id) {
        return std::dynamic_pointer_cast<ProbeElement>(elements.GetElement(id));
    }
};

TEST_F(ElementJob, BeforeMountPatchesTheRecordAndAfterMountTheLiveElement) {
    auto live = ProbeElement::Make("t1");
    elements.AddElement(live);

    // A live "t1" exists as well, but before the mount the change goes to the record alone and
    // nothing is rendered.
    RunJob(R"({"element": "t1", "payload": {"text": "before"}})", "beforeMount");
    EXPECT_EQ(raw[0].text, "before");
    EXPECT_TRUE(live->patches.empty());
    EXPECT_EQ(live->renders, 0);

    RunJob(R"({"element": "t1", "payload": {"text": "after", "effects": [{"for": "fadeIn"}]},
               "jobs": [{"type": "record", "_cid": "sub"}]})");
    ASSERT_EQ(live->patches.size(), 1u);
    // The payload names no id; the patch carries the id of the element it was made for.
    EXPECT_EQ(live->patches[0]._cid, "t1");
    EXPECT_EQ(live->GetConfig().text, "after");
    EXPECT_EQ(raw[0].text, "before");  // the record stays as it was
    EXPECT_EQ(live->renders, 1);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(effectsGiven[0]->size(), 1u);
    EXPECT_TRUE(animations[0]->isPlaying);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(ElementJob, APlayActionOnlyInvokesTheElementButStillStartsItsJobs) {
    for (const char* action : {"play", "pause", "resume", "stop"}) {
        // A new probe for each action keeps its list of calls to one entry and its render count at
        // zero from the start.
        auto live = ProbeElement::Make("t1");
        elements.Clear();
        elements.AddElement(live);
        started.clear();
        RunJob(std::string(R"({"element": "t1", "action": ")") + action +
               R"(", "payload": {"effects": [{"for": "fadeIn"}]}, "jobs": [{"type": "record"}]})");
        EXPECT_EQ(live->invoked, std::vector<std::string>{action});
        EXPECT_EQ(live->renders, 0) << action;
        EXPECT_EQ(started.size(), 1u) << action;
    }
    // The payload did hold an effect in all four rounds, so a play action must skip the effects as
    // well as the patch.
    EXPECT_TRUE(animations.empty());
}

TEST_F(ElementJob, AnElementOffTheStageIsBuiltOnlyWhenThePayloadActivatesIt) {
    // The record exists, but the payload does not activate it, so the element is reported as not
    // found instead of being built.
    RunJob(R"({"element": "t2", "payload": {"text": "shown"}})");
    EXPECT_TRUE(console.Contains("RunElementJob: t2 not found!"));
    EXPECT_TRUE(built.empty());

    console.Clear();
    RunJob(R"({"element": "t2", "payload": {"isActive": "true", "text": "shown"}})");
    ASSERT_EQ(built.size(), 1u);
    // The payload's "true" arrives in the record as "True", and the record's own "false" is
    // overruled before the element is built.
    EXPECT_EQ(built[0].isActive, "True");
    auto live = Live("t2");
    ASSERT_TRUE(live);
    EXPECT_EQ(live->GetConfig().text, "shown");
    EXPECT_EQ(live->renders, 1);
    EXPECT_FALSE(console.Contains("not found"));

    // Activating does not help here, as there is no record to build the element from.
    RunJob(R"({"element": "nope", "payload": {"isActive": "true"}})");
    EXPECT_TRUE(console.Contains("RunElementJob: nope not found!"));
}

TEST_F(ElementJob, TheSceneJobKeepsTheElementsOwnListsAgainstEmptyPayloadLists) {
    auto scene = Staged(R"({"uuid": "S"})");
    auto live = Place(*scene, "sp", "spine");
    live->_config.anims = FromJson<List<ElementAnim>>(Json::parse(R"([{"key": "idle"}])"));
    live->_config.skins = MakeList<std::string>({"red"});
    // A key of one space and an empty skin name count as no entry. Both lists are left out of the
    // patch, so "idle" survives, while the text still goes through.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "element", "element": "sp",
        "payload": {"anims": [{"key": " "}], "skins": [""], "text": "x"}})"));
    ASSERT_EQ(live->patches.size(), 1u);
    EXPECT_FALSE(live->patches[0].anims);
    EXPECT_FALSE(live->patches[0].skins);
    EXPECT_EQ((*live->GetConfig().anims)[0].key, "idle");
    EXPECT_TRUE(scene->needRenderAll);

    // A list with a usable entry replaces the element's own.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "element", "element": "sp", "payload": {"anims": [{"key": ""}, {"key": "run"}]}})"));
    // The new list is taken over whole: one usable key is enough, and the blank entry before it
    // stays in.
    EXPECT_EQ(live->GetConfig().anims->size(), 2u);
}

}  // namespace
}  // namespace JobTests
