/*
 * Prepares everything a media element needs and lets a test drive it frame by frame. SetUp
 * installs the audio device, the material data, the bundle and the channel volumes before it makes
 * the scene, so elements created afterwards find all of them in place. A test then adds elements,
 * puts those that need a tick into ticked, records their callbacks with Listen and advances with
 * Step, Steps or StepFor. TearDown destroys the audio elements before the scene and the device go
 * away.
 */
#pragma once
// Media elements on a live engine scene with a 10 ms clock, the silent audio device, a game bundle
// of small media files (WAV tones made here, the sound, video and skeleton fixtures, an 8-frame
// sprite sheet) and channel volumes in the system database.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Graphics/Texture.h"
#include "Engine/IO/AssetBundle.h"
#include "Render/App/App.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Game.h"
#include "Render/Structs/FieldTable.h"
#include "Render/View/Request/Request.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/Render/Scenes/SceneFixture.h"

namespace MediaTests {

using namespace Render;
using Engine::Json;

// A mono 16-bit WAV of `seconds` at 8 kHz.
inline std::string Wav(double seconds) {
    // Two bytes per frame: 5 s give 40000 frames and 80000 bytes.
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * 8000), bytes = frames * 2;
    std::string out;
    // WAV numbers are little-endian, so the low byte goes out first whatever the byte order of the
    // machine.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The size leaves out the 8 bytes of the RIFF tag and this field itself: 36 more header bytes
    // plus the samples.
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(8000);
    // Bytes per second, 8000 frames of 2 bytes. It has to agree with the rate, the block size and
    // the sample width around it.
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(bytes);
    // A square wave with a period of 64 frames, 125 Hz at this rate. The cast keeps the bit
    // pattern of the negative half, which a reader takes as signed 16-bit.
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(i % 64 < 32 ? 8000 : -8000));
    return out;
}

inline std::string Fixture(const std::string& path) {
    return TestSupport::ReadFile(TestSupport::SourceDir() / "tests/fixtures" / path);
}

// 8 frames of 16 x 8 in a 64 x 16 sheet, named f0 .. f7.
inline std::string SheetPng() {
    // One flat colour, so frames can be told apart only by name or rectangle, not by their pixels.
    auto bytes = Engine::Texture(64, 16, {200, 40, 40, 255}).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

inline Json SheetFrames() {
    Json frames = Json::object();
    // Four frames to a row: frame 5 starts at x 16, y 8.
    for (int i = 0; i < 8; ++i)
        frames["f" + std::to_string(i)] = {{"frame", {{"x", (i % 4) * 16}, {"y", (i / 4) * 8}, {"w", 16}, {"h", 8}}}};
    return frames;
}

inline const char* kAssets = "Assets/AssetBundleResources";

class MediaTest : public SceneTests::ScenesTest {
protected:
    void SetUp() override {
        ScenesTest::SetUp();
        // Any device already running is shut down first and the headless flag is set before
        // Install, so the new device is created under that flag.
        Engine::AudioDevice::Shutdown();
        Engine::Application::SetHeadless(true);
        Engine::AudioDevice::Install();
        App::audios.clear();
        App::config = Config{};
        Json materials = Json::parse(R"([
            {"upload": {"path": "/sheet/walk.png", "meta": {"config": {}}}},
            {"upload": {"path": "puppet", "meta": {"files": [
                {"path": "/spine/puppet.png"}, {"path": "/spine/puppet.atlas.txt"}, {"path": "/spine/puppet.json"}]}}}
        ])");
        // The generated frame table goes into the sheet's entry, the first in the list; reordering
        // the materials would attach it to the wrong one.
        materials[0]["upload"]["meta"]["config"]["frames"] = SheetFrames();
        Game::staticData = Root::Parse(Json{{"appMaterials", materials}}.dump());
        const std::string path = (bundleDir_.Path() / "media.ab").string();
        const std::string a = kAssets;
        ZipFixture::WriteZip(path, {
                                       {a + "/game.json", "{}"},
                                       {a + "/audio/long.wav", Wav(5)},
                                       {a + "/audio/short.wav", Wav(0.3)},
                                       {a + "/audio/tone.ogg", Fixture("media/sine440.ogg")},
                                       {a + "/sheet/walk.png", SheetPng()},
                                       {a + "/spine/puppet.png", Fixture("skeletal/puppet.png")},
                                       {a + "/spine/puppet.atlas.txt", Fixture("skeletal/puppet.atlas.txt")},
                                       {a + "/spine/puppet.json", Fixture("skeletal/puppet.json")},
                                       {a + "/spine/puppet.skel.bytes", Fixture("skeletal/puppet.skel.bytes")},
                                       {a + "/video/clip.mp4", Fixture("media/red_blue.mp4")},
                                   });
        Request::assetBundle = Engine::AssetBundle::LoadFromFile(path);
        // A fatal failure here leaves SetUp early, and gtest then skips the test body instead of
        // running it without media.
        ASSERT_TRUE(Request::assetBundle);
        Request::useBundle = true;
        SetChannels(1);
        scene = Make(R"({"uuid": "s1"})");
        App::currentSceneUuid = scene->GetId();
    }
    void TearDown() override {
        // Walks a copy, so that destroying an element can take it out of the live list without
        // upsetting the loop.
        for (const auto& audio : std::vector<std::shared_ptr<ZoGameObject>>(App::audios)) audio->Destroy();
        App::audios.clear();
        // Drops the references held here before the base class takes the scene down.
        ticked.clear();
        ScenesTest::TearDown();
        Engine::AudioDevice::Shutdown();
    }

    static void SetChannels(double volume) {
        for (const char* channel : {"music", "sound", "voice", "video"}) SetChannel(channel, volume);
    }
    // The volume is stored under a key per channel, such as sys.env.music.1.
    static void SetChannel(const std::string& channel, const Json& volume) {
        Db::Set("sys.env." + channel + ".1", volume);
    }

    static Element El(const Json& json) { return FromJson<Element>(json); }

    // One frame as the player runs it: the audio device, components, App's audio ticks and the
    // element ticks, the queue, tweens, end of frame.
    void Step() {
        // Comes first because the tweens further down read this frame's delta time. The rest keeps
        // a fixed order, so what an update queues or starts can already take effect in the same
        // step.
        Engine::Time::BeginFrame();
        Engine::FrameHooks::Run(Engine::FramePhase::PlatformEvents);
        Engine::SceneManager::SetInFrame(true);
        Engine::SceneManager::RunUpdate();
        for (const auto& audio : std::vector<std::shared_ptr<ZoGameObject>>(App::audios)) audio->Update();
        // Unlike the audio list this one is not copied, so an Update must not add to or remove
        // from ticked.
        for (const auto& element : ticked) element->Update();
        Engine::MainQueue::RunDue();
        Engine::TweenManager::Default().Update(Engine::Time::DeltaTime());
        Engine::SceneManager::RunLateUpdate();
        Engine::SceneManager::EndOfFrame();
        Engine::SceneManager::SetInFrame(false);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Frames until `ms` of clock time have passed.
    void StepFor(int ms) { Steps(ms / 10); }

    // Records the play events of an element as "start", "pause", "resume", "stop", "each", "complete".
    void Listen(ZoGameObject& element) {
        // Assigning replaces callbacks the element already had. They capture the fixture, so the
        // element must not fire them after the test has ended.
        element.OnStart = [this] { events.push_back("start"); };
        element.OnPause = [this] { events.push_back("pause"); };
        element.OnResume = [this] { events.push_back("resume"); };
        element.OnStop = [this] { events.push_back("stop"); };
        element.OnEachComplete = [this] { events.push_back("each"); };
        element.OnComplete = [this] { events.push_back("complete"); };
    }
    long Count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }

    std::shared_ptr<ZoScene> scene;
    // Elements whose Update the scene would call every frame.
    std::vector<std::shared_ptr<ZoGameObject>> ticked;
    // One log for all elements listened to; entries keep their order but do not say which element
    // they came from.
    std::vector<std::string> events;

private:
    // Lives as long as the fixture, so the bundle file is still on disk while TearDown runs.
    TestSupport::TempDir bundleDir_;
};

}  // namespace MediaTests
