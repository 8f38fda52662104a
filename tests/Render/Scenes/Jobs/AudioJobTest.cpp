/*
 * Runs audio jobs against four probe elements placed in App::audios and checks which of them are
 * told to play or stop. Jobs on a staged scene go through the factory, and the list functions of
 * ZoSceneHelper are also called directly. At "beforeMount" the same job changes the scene's
 * element records and leaves the live audios alone.
 */
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Render/Scenes/Jobs/JobKindsFixture.h"

namespace JobTests {
namespace {

class AudioJob : public JobKindsTest {
protected:
    void SetUp() override {
        JobKindsTest::SetUp();
        // The order matters: results are expected in it, and a later test takes audios[3] to be
        // "v1".
        for (auto [id, type] : {std::pair{"m1", "music"}, {"s1", "sound"}, {"m2", "music"}, {"v1", "voice"}}) {
            audios.push_back(ProbeElement::Make(id, type));
            App::audios.push_back(audios.back());
        }
    }
    // Calls are grouped by element in list order, so the result does not show which call came
    // first: playing "v1" and then "m1" still reads m1, v1.
    std::vector<std::string> Invoked() const {
        std::vector<std::string> out;
        for (const auto& a : audios)
            for (const auto& f : a->invoked) out.push_back(a->GetId() + ":" + f);
        return out;
    }
    std::vector<std::shared_ptr<ProbeElement>> audios;
};

TEST_F(AudioJob, StopsByTypeOrIdAndPlaysById) {
    auto scene = Staged(R"({"uuid": "S"})");
    struct Case {
        const char* job;
        std::vector<std::string> invoked;
    };
    // An action reads the list that bears its own name, so "playList" with just a stopList does
    // nothing, and neither does the unknown action "stop". An id without an element ("zz") is
    // passed over.
    const Case cases[] = {
        {R"({"action": "stopTypeList", "payload": {"stopTypeList": ["music", "voice"]}})", {"m1:stop", "m2:stop", "v1:stop"}},
        {R"({"action": "stopList", "payload": {"stopList": ["s1", "zz"]}})", {"s1:stop"}},
        {R"({"action": "playList", "payload": {"playList": ["v1", "m1"]}})", {"m1:play", "v1:play"}},
        {R"({"action": "playList", "payload": {"stopList": ["m1"]}})", {}},  // the action's own list is missing
        {R"({"action": "stop", "payload": {"stopList": ["m1"]}})", {}},
    };
    for (const Case& c : cases) {
        for (const auto& a : audios) a->invoked.clear();
        Job job = J(c.job);
        job.type = "audio";
        EXPECT_TRUE(ZoJobFactory::RunJobAsync(scene.get(), job).IsCompleted());
        EXPECT_EQ(Invoked(), c.invoked) << c.job;
    }
}

TEST_F(AudioJob, ListFunctionsAppendInAudioListOrder) {
    // The vector starts with "v1" to show that the functions append and do not look for
    // duplicates: "v1" is in the result twice. The types are asked for as sound, music, yet m1
    // comes before s1.
    std::vector<std::shared_ptr<ZoGameObject>> found{audios[3]};
    ZoSceneHelper::StopTypeListFunc({"sound", "music"}, found);
    ZoSceneHelper::PlayListFunc({"v1"}, found);
    std::vector<std::string> ids;
    for (const auto& f : found) ids.push_back(f->GetId());
    EXPECT_EQ(ids, (std::vector<std::string>{"v1", "m1", "s1", "m2", "v1"}));
}

TEST_F(AudioJob, APlayListAtBeforeMountMarksTheScenesRecordsInstead) {
    auto scene = Staged(R"({"uuid": "S", "elements": [
        {"_cid": "m1", "type": "music", "volume": "0.2"}, {"_cid": "m9", "type": "music"}]})", "beforeMount");
    scene->modelElements.pop_back();  // m9 is no longer among the scene's records
    // Neither "m9", dropped from the records, nor the unknown "zz" makes the job fail or adds a
    // record.
    EXPECT_TRUE(Run(scene.get(), R"({"type": "audio", "action": "playList",
        "payload": {"playList": ["m1", "m9", "zz"], "volume": "0.8"}})"));
    ASSERT_EQ(scene->modelElements.size(), 1u);
    EXPECT_TRUE(scene->modelElements[0].isPlaying);
    EXPECT_EQ(scene->modelElements[0].volume, "0.8");
    EXPECT_FALSE((*scene->model->Elements())[0].isPlaying);  // the game data stays as it was
    // A live audio with the id "m1" exists too, and it must not start before the mount.
    EXPECT_TRUE(Invoked().empty());
}

}  // namespace
}  // namespace JobTests
