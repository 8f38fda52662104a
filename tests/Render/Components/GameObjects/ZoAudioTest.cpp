/*
 * Checks how audio elements compute their volume, repeat, pause, fade, stop one another and end.
 * The factory lists them in App::audios instead of among the scene's elements, so they can outlive
 * a scene; App::currentSceneUuid then decides whether a final stop also destroys them. Tests make
 * an element, attach Listen where events matter, advance time with StepFor, and compare the
 * engine's audio source with the element's own flags. The two can differ, for example while a
 * stopped audio is still fading out.
 */
#include "Render/Components/GameObjects/ZoAudio.h"

#include <gtest/gtest.h>

#include "Engine/Audio/AudioSource.h"
#include "Engine/Scene/Object.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "tests/Render/Components/GameObjects/MediaFixture.h"

using namespace MediaTests;

namespace {

class AudioElementTest : public MediaTest {
protected:
    // An audio element made by the element factory; the url defaults to a 0.3 s tone, the type to music.
    std::shared_ptr<ZoAudio> Audio(Json record, ZoScene* owner = nullptr) {
        // Defaults fill only missing keys, so a test can still choose its own clip or type.
        if (!record.contains("url")) record["url"] = "/audio/short.wav";
        if (!record.contains("type")) record["type"] = "music";
        Element e = El(record);
        auto audio = std::dynamic_pointer_cast<ZoAudio>(ZoSceneHelper::CreateGameObject(owner ? owner : scene.get(), e, {}));
        EXPECT_TRUE(audio);
        return audio;
    }
    static float Volume(const ZoAudio& a) { return a.audioSource->Volume(); }
    static bool Playing(const ZoAudio& a) { return a.audioSource->IsPlaying(); }
    // Compares pointers, not ids, so a replacement with the same id does not count as this audio.
    static bool Listed(const std::shared_ptr<ZoAudio>& a) {
        return std::find(App::audios.begin(), App::audios.end(), a) != App::audios.end();
    }
};

TEST_F(AudioElementTest, PlayVolumeIsTheRecordVolumeTimesTheChannelVolume) {
    struct Case {
        const char* volume;  // nullptr: the record has none
        Json channel;        // null: no channel value
        float expected;
    };
    const Case cases[] = {
        {"0.8", 0.5, 0.4f},
        {"0.8", "2", 1.0f},  // 1.6 clamped
        {nullptr, 0.5, 0.5f},  // no volume: the channel volume
        {"0.5", nullptr, 0.0f},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // The channel has to be set before the element is made, because autoplay works out the
        // volume as it starts.
        SetChannel("music", c.channel);
        // Each case gets its own id, since an audio with a known id would replace the earlier one.
        Json record = {{"_cid", "m" + std::to_string(n++)}, {"autoplay", "true"}};
        if (c.volume) record["volume"] = c.volume;
        auto audio = Audio(record);
        EXPECT_TRUE(audio->_isPlaying);
        EXPECT_FLOAT_EQ(Volume(*audio), c.expected);
        EXPECT_FLOAT_EQ(static_cast<float>(audio->GetConfig().newVolume), c.expected);
    }
}

TEST_F(AudioElementTest, EngineObjectIsNamedByTypeAndIdAndLivesOutsideTheScene) {
    auto first = Audio({{"_cid", "narrator"}, {"type", "voice"}});
    Engine::Object* object = first->GetGameObject();
    ASSERT_TRUE(object);
    EXPECT_EQ(object->Name(), "ZoAudio:voice-narrator");
    EXPECT_EQ(object->Parent(), nullptr);
    // The element collection may not exist yet, so it is tested first; in either case the scene
    // must not know the audio.
    EXPECT_FALSE(scene->Elements && scene->Elements->GetElement("narrator"));
    ASSERT_EQ(App::audios.size(), 1u);

    // Another audio with that id takes the first one's place.
    auto second = Audio({{"_cid", "narrator"}, {"type", "voice"}});
    // Creating the second audio is enough to destroy the first; the local reference only keeps its
    // state readable.
    EXPECT_TRUE(first->IsDestroyed());
    ASSERT_EQ(App::audios.size(), 1u);
    EXPECT_EQ(App::audios[0], second);
}

TEST_F(AudioElementTest, RepeatCountsPlaysInAll) {
    struct Case {
        const char* repeat;
        int plays;  // -1: still playing when the test stops it
    };
    // Here the setting is the total number of plays, unlike the sprite sheet's count of extra
    // ones: "3" plays three times, and both "0" and "1" play once.
    for (const Case& c : {Case{nullptr, 1}, Case{"0", 1}, Case{"1", 1}, Case{"3", 3}, Case{"-1", -1}}) {
        SCOPED_TRACE(c.repeat ? c.repeat : "absent");
        events.clear();
        Json record = {{"_cid", "m"}, {"repeatDelay", "100"}};
        if (c.repeat) record["repeat"] = c.repeat;
        auto audio = Audio(record);
        Listen(*audio);
        audio->Invoke("play", Json::array());
        // Three plays of 0.3 s with two waits of 0.1 s take 1.1 s, so finite cases are over by
        // now. The endless one repeats every 0.4 s and completes about seven plays.
        StepFor(3000);
        if (c.plays < 0) {
            EXPECT_GE(Count("each"), 6);
            EXPECT_EQ(Count("complete"), 0);
            EXPECT_TRUE(audio->_isPlaying && Playing(*audio));
            audio->Invoke("stop", Json::array());
            EXPECT_FALSE(Playing(*audio));
            continue;
        }
        std::vector<std::string> expected{"start"};
        // Every play reports "each", the last one included, and "complete" follows once.
        for (int i = 0; i < c.plays; ++i) expected.push_back("each");
        expected.push_back("complete");
        EXPECT_EQ(events, expected);
        EXPECT_FALSE(audio->_isPlaying);
    }
}

TEST_F(AudioElementTest, RepeatsWaitTheRepeatDelay) {
    auto audio = Audio({{"_cid", "m"}, {"repeat", "2"}, {"repeatDelay", "500"}});
    Listen(*audio);
    audio->Play();
    StepFor(400);
    EXPECT_EQ(Count("each"), 1);
    EXPECT_TRUE(Playing(*audio));  // the delayed start counts as playing
    StepFor(300);
    // The first play ended at 300 ms and the next is due at 800. At 700 ms the source counts as
    // playing, but its position has not moved.
    EXPECT_NEAR(audio->audioSource->Time(), 0.0, 1e-6);  // still waiting
    StepFor(200);
    EXPECT_GT(audio->audioSource->Time(), 0.0);
    StepFor(800);
    // The second play runs from 800 to 1100 ms. Two plays were asked for, so nothing follows it.
    EXPECT_EQ(Count("each"), 2);
    EXPECT_EQ(Count("complete"), 1);
}

TEST_F(AudioElementTest, PauseHoldsThePlaceAcrossTicksUntilResume) {
    auto audio = Audio({{"_cid", "m"}, {"url", "/audio/long.wav"}});
    Listen(*audio);
    audio->Play();
    StepFor(1000);
    audio->Invoke("pause", Json::array());
    const double held = audio->audioSource->Time();
    // A paused source must not be mistaken for a finished one, however many ticks pass: the event
    // list below has neither "each" nor "complete".
    StepFor(8000);
    EXPECT_TRUE(audio->_isPause);
    EXPECT_DOUBLE_EQ(audio->audioSource->Time(), held);
    audio->Invoke("resume", Json::array());
    StepFor(500);
    // Playback goes on from the held position; the tolerance allows for the length of a tick.
    EXPECT_NEAR(audio->audioSource->Time(), held + 0.5, 0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "pause", "resume"}));
}

TEST_F(AudioElementTest, FadesFollowFrameTime) {
    auto audio = Audio({{"_cid", "m"},
                        {"url", "/audio/long.wav"},
                        {"volume", "0.8"},
                        {"fadeIn", {{"isActive", "true"}, {"duration", "2000"}}},
                        {"fadeOut", {{"isActive", "true"}, {"duration", "1000"}}}});
    Listen(*audio);
    audio->Play();
    EXPECT_FLOAT_EQ(Volume(*audio), 0);
    StepFor(1000);
    // Halfway through the 2000 ms fade the volume is half of the target 0.8.
    EXPECT_NEAR(Volume(*audio), 0.4, 0.02);
    StepFor(1100);
    EXPECT_FLOAT_EQ(Volume(*audio), 0.8f);

    audio->Stop();
    // The event comes at once, while the sound itself goes on for the 1000 ms fade: 0.4 after 500
    // ms, silent after 1100.
    EXPECT_EQ(events.back(), "stop");
    StepFor(500);
    EXPECT_TRUE(Playing(*audio));
    EXPECT_NEAR(Volume(*audio), 0.4, 0.02);
    StepFor(600);
    EXPECT_FALSE(Playing(*audio));
    // An audio of the current scene stays listed after its final stop.
    EXPECT_TRUE(Listed(audio));
    EXPECT_FALSE(audio->IsDestroyed());
    EXPECT_EQ(Count("complete"), 0);
}

TEST_F(AudioElementTest, PlayAfterAFadingStopIsNotCutShortByThatFade) {
    auto audio = Audio({{"_cid", "m"}, {"url", "/audio/long.wav"}, {"fadeOut", {{"isActive", "true"}, {"duration", "1000"}}}});
    audio->Play();
    StepFor(500);
    audio->Stop();
    StepFor(300);
    audio->Play();
    // The old fade had 700 ms left when Play was called. Waiting 1500 ms shows that it neither
    // stops the new play nor holds its volume down.
    StepFor(1500);
    EXPECT_TRUE(Playing(*audio));
    EXPECT_FLOAT_EQ(Volume(*audio), 1);
}

TEST_F(AudioElementTest, ZeroLengthFadesCompleteAtOnce) {
    auto audio = Audio({{"_cid", "m"},
                        {"url", "/audio/long.wav"},
                        {"volume", "0.5"},
                        {"fadeIn", {{"isActive", "true"}, {"duration", "0"}}},
                        {"fadeOut", {{"isActive", "true"}, {"duration", "0"}}}});
    // A zero duration allows no division into progress, so the full volume must be there straight
    // after Play, before any tick.
    audio->Play();
    EXPECT_FLOAT_EQ(Volume(*audio), 0.5f);
    StepFor(100);
    EXPECT_FLOAT_EQ(Volume(*audio), 0.5f);
    audio->Stop();
    EXPECT_FALSE(Playing(*audio));
}

TEST_F(AudioElementTest, StopListsStopOthersButNeverTheStartingElement) {
    auto oldMusic = Audio({{"_cid", "bgm1"}, {"url", "/audio/long.wav"}, {"autoplay", "true"}});
    auto voice = Audio({{"_cid", "line"}, {"type", "voice"}, {"url", "/audio/long.wav"}, {"autoplay", "true"}});
    auto sound = Audio({{"_cid", "click"}, {"type", "sound"}, {"url", "/audio/long.wav"}, {"autoplay", "true"}});
    ASSERT_TRUE(Playing(*oldMusic) && Playing(*voice) && Playing(*sound));

    // The new audio is itself of type music and so matches its own stop list, yet it must keep
    // playing. The voice is stopped by id, and the sound is in neither list.
    auto music = Audio({{"_cid", "bgm2"},
                        {"url", "/audio/long.wav"},
                        {"autoplay", "true"},
                        {"stopTypeList", {"music"}},
                        {"stopList", {"line"}}});
    EXPECT_TRUE(Playing(*music));
    EXPECT_TRUE(music->_isPlaying);
    EXPECT_FALSE(Playing(*oldMusic));
    EXPECT_FALSE(Playing(*voice));
    EXPECT_TRUE(Playing(*sound));
}

TEST_F(AudioElementTest, FinalStopDestroysAudiosOfASceneThatWasLeft) {
    auto here = Audio({{"_cid", "a"}, {"url", "/audio/long.wav"}, {"autoplay", "true"}});
    auto left = Audio({{"_cid", "b"}, {"url", "/audio/long.wav"}, {"autoplay", "true"}});
    here->Stop();
    EXPECT_TRUE(Listed(here));

    // Both audios were made in the fixture's scene; changing the current scene turns the second
    // into one left behind.
    App::currentSceneUuid = "s2";
    Engine::Object* object = left->GetGameObject();
    // Shows that the engine object existed, so that finding it gone later means something.
    ASSERT_TRUE(object);
    left->Stop();
    EXPECT_FALSE(Listed(left));
    EXPECT_TRUE(left->IsDestroyed());
    // The element counts as destroyed at once, but its engine object is checked only after one
    // more step.
    Step();
    EXPECT_FALSE(Engine::Ref<Engine::Object>(left->_container).Alive());
}

TEST_F(AudioElementTest, TicksPostedBeforeDestructionDoNothing) {
    auto audio = Audio({{"_cid", "m"}, {"repeat", "-1"}});
    Listen(*audio);
    audio->Play();
    StepFor(200);
    events.clear();
    audio->Update();  // posts a tick
    ZoAudio::RemoveFromApp("m");
    EXPECT_TRUE(audio->IsDestroyed());
    // Drops the test's reference before the posted tick runs. An endless repeat would report
    // several plays in the next second if anything were still active.
    audio.reset();
    StepFor(1000);
    EXPECT_TRUE(events.empty());
}

TEST_F(AudioElementTest, InvokeNamesAndAMissingClip) {
    auto audio = Audio({{"_cid", "m"}, {"url", "/audio/long.wav"}, {"volume", "0.9"}});
    audio->Invoke("play", Json::array());
    // The argument is a string and is parsed. Only the source's volume changes; the volume
    // computed at the start stays at 0.9.
    audio->Invoke("SetVolume", Json::array({"0.3"}));
    EXPECT_FLOAT_EQ(Volume(*audio), 0.3f);
    EXPECT_FLOAT_EQ(static_cast<float>(audio->GetConfig().newVolume), 0.9f);
    // An unknown method name is ignored and does not disturb the playback.
    audio->Invoke("jump", Json::array());
    EXPECT_TRUE(Playing(*audio));

    // A clip that never arrives: listed, silent, and playing does nothing.
    auto silent = Audio({{"_cid", "none"}, {"url", "/audio/missing.wav"}, {"autoplay", "true"}});
    Listen(*silent);
    EXPECT_TRUE(Listed(silent));
    EXPECT_FALSE(silent->CheckCanPlay());
    silent->Play();
    // Not even "start" is reported, because Play gives up before that. The first audio was never
    // listened to, so it adds nothing here.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(silent->_isPlaying);
}

}  // namespace
