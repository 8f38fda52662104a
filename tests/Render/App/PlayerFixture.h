#pragma once
// The story player on the real frame loop, headless: a content folder with the host scene "Render",
// a game bundle built from a game.json given by the test, a data folder, and frame helpers.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"
#include "Host/RenderScene.h"
#include "Render/App/App.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Db/Db.h"
#include "Render/Utils/LogLog.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/TestSupport.h"

namespace PlayerTests {

namespace fs = std::filesystem;
using Engine::Json;

// A scene that moves on by itself `delay` ms after it mounted.
inline Json AutoScene(const std::string& uuid, int seq, const std::string& parent = "", int delay = 100) {
    Json s = {{"uuid", uuid}, {"name", uuid}, {"type", "default"}, {"seq", seq},
              {"elements", Json::array({{{"_cid", "t"}, {"type", "text"}, {"for", "title"}, {"text", uuid}}})},
              {"mounted", Json::array({{{"type", "scene"}, {"for", "default"}, {"event", "auto"},
                                        {"delay", std::to_string(delay)}}})}};
    if (!parent.empty()) s["parent_uuid"] = parent;
    return s;
}

// A "default" scene that waits for a click.
inline Json ClickScene(const std::string& uuid, int seq, const std::string& parent = "") {
    Json s = {{"uuid", uuid}, {"name", uuid}, {"type", "default"}, {"seq", seq}};
    if (!parent.empty()) s["parent_uuid"] = parent;
    return s;
}

inline Json Folder(const std::string& uuid, int seq, const std::string& parent = "") {
    Json s = {{"uuid", uuid}, {"name", uuid}, {"type", "folder"}, {"seq", seq}};
    if (!parent.empty()) s["parent_uuid"] = parent;
    return s;
}

inline Json Game(Json scenes, const std::string& uuid = "story-1") {
    return {{"app", {{"uuid", uuid}, {"name", "Test story"}, {"default_lang", "en"}, {"updated_at", "2026-01-02"}}},
            {"scenes", std::move(scenes)},
            {"store", {{"id", 7}, {"game_pack_type", "trial"}}}};
}

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetAll();
        const fs::path source = TestSupport::SourceDir() / "content";
        fs::copy(source / "scenes", content_.Path() / "scenes", fs::copy_options::recursive);
        fs::copy(source / "Resources", content_.Path() / "Resources", fs::copy_options::recursive);
        TestSupport::WriteFile(content_.Path() / "settings.json",
                               R"({"RenderScene": {"version": "1.2.3", "platform": ""}, "App": {"env": "dev"}})");
        Engine::Files::SetContentPath(content_.Str());
        Engine::Files::SetDataPath((data_.Path() / "data").string());
        Engine::Application::SetHeadless(true);
        Engine::Screen::SetSize(1920, 1080);
        Engine::Time::SetFixedStep(33);
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        Render::RegisterHostComponents();
        loop_.emplace(Engine::MainLoop::Settings{});
    }

    void TearDown() override {
        loop_.reset();
        Engine::ResetAll();
    }

    // The bundle a stand-alone start opens.
    void WriteBundle(const Json& game) { WriteBundleText(game.dump()); }
    void WriteBundleText(const std::string& gameJson) {
        ZipFixture::WriteZip((content_.Path() / "android.ab").string(),
                             {{"Assets/AssetBundleResources/game.json", gameJson}});
    }

    // Loads "Render" and runs its first frame (the host scene starts there).
    void Start() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Render"));
        Frame();
    }
    // One frame of the main loop; false once a quit was asked for.
    bool Frame() { return loop_->Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; i++) Frame();
    }
    // Frames, with real time passing for the network, until `done` holds (at most 15 s).
    template <class Pred>
    bool FramesUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Frames for `ms` of virtual time.
    void RunFor(double ms) { Frames(static_cast<int>(ms / 33.0 + 0.999)); }

    static Render::App* CurrentApp() { return Render::RenderScene::app.get(); }

    // The uuids of the history rows, oldest first.
    static std::vector<std::string> History() {
        std::vector<std::string> out;
        for (const auto& row : Render::Db::GetDao("sys", "game_log")->Get())
            if (row.contains("uuid") && row["uuid"].is_string()) out.push_back(row["uuid"].get<std::string>());
        return out;
    }

    fs::path SysFile(const std::string& uuid = "story-1") const { return data_.Path() / "data" / (uuid + "-sys"); }

    TestSupport::TempDir content_;
    TestSupport::TempDir data_;
    std::optional<Engine::MainLoop> loop_;
};

}  // namespace PlayerTests
