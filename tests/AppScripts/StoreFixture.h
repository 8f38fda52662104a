#pragma once
// The store front against the platform test double: a content folder whose settings point the
// store endpoints at the double, a data folder, and frames of the real loop driven by hand. With
// LoadMobile() the host scene "Mobile" runs as the program starts it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "AppScripts/AppScriptComponents.h"
#include "AppScripts/CommonUtilities.h"
#include "AppScripts/MobileRequest.h"
#include "AppScripts/PanelManager.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Runtime/MainLoop.h"
#include "Engine/Scene/SceneManager.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/UISystem.h"
#include "Host/HostComponents.h"
#include "Render/App/App.h"
#include "Render/Apis/ApiSettings.h"
#include "tests/support/PlatformDouble.h"
#include "tests/support/TestSupport.h"

namespace StoreTests {

namespace fs = std::filesystem;
using Engine::Json;

// The outcome of one operation: its result, or the message it failed with.
struct Outcome {
    std::optional<Json> result;
    std::string error;
    bool failed = false;
};

class StoreTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kNow = 1'800'000'000;

    void SetUp() override {
        Engine::ResetAll();
        const fs::path source = TestSupport::SourceDir() / "content";
        fs::copy(source / "scenes", content_.Path() / "scenes", fs::copy_options::recursive);
        fs::copy(source / "Resources", content_.Path() / "Resources", fs::copy_options::recursive);
        fs::create_directories(static_.Path() / "static" / "json");
        Engine::Files::SetContentPath(content_.Str());
        Engine::Files::SetDataPath((data_.Path() / "data").string());
        Engine::Application::SetHeadless(true);
        Engine::Application::SetInternetReachable(true);
        Engine::Screen::SetSize(1920, 1080);
        Engine::Time::SetFixedStep(33);
        Engine::UI::UISystem::Install();
        Engine::TweenManager::ResetDefault();
        Render::RegisterHostComponents();
        AppScripts::RegisterAppScriptComponents();
        Render::App::platform = "android";
        AppScripts::MobileRequest::clock = [] { return kNow; };
        loop_.emplace(Engine::MainLoop::Settings{});
    }

    void TearDown() override {
        loop_.reset();
        Engine::ResetAll();
        Engine::Preferences::DeleteAll();
        Engine::Files::SetDataPath("");
        Engine::Files::SetContentPath("");
    }

    // Starts the double and writes settings whose endpoints reach it; `extra` is merged into the
    // "MobileRequest" section.
    void StartDouble(const Json& fixture, int retryBound = 2, const Json& extra = Json::object()) {
        double_ = std::make_unique<TestSupport::PlatformDouble>(fixture, static_.Path());
        ASSERT_TRUE(double_->Started()) << "the double did not start";
        Json urls = Json::array();
        for (int i = 1; i <= 5; ++i) urls.push_back(double_->Url("/graphql?e=" + std::to_string(i)));
        Json mobile = {{"developmentGraphqlUrl", double_->Url("/graphql?e=dev")},
                       {"developmentWebDomain", "dev.korvanta.test"},
                       {"productionWebDomain", "korvanta.test"},
                       {"contentNetworkUrl", double_->Url("")}};
        mobile.update(extra);
        Json settings = {{"Apis",
                          {{"defaultGraphqlUrl", double_->Url("/graphql?e=default")},
                           {"urls", urls},
                           {"retryBound", retryBound},
                           {"clientTag", "korvanta-engine"}}},
                         {"MobileRequest", mobile}};
        TestSupport::WriteFile(content_.Path() / "settings.json", settings.dump(2));
        Render::Apis::ApiSettings::Reset();
        AppScripts::MobileRequest::ResetState();
    }

    // One frame of the real loop, with a short wall-clock pause so the double can answer.
    void Frame() {
        loop_->Frame();
        Engine::Net::HttpClient::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Frames until `pred` holds (at most 20 s of wall time).
    template <class Pred>
    bool FramesUntil(Pred pred) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!pred() && std::chrono::steady_clock::now() < deadline) Frame();
        return pred();
    }
    // Frames until nothing is in flight.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            FramesUntil([] { return Engine::Net::HttpClient::ActiveCount() == 0; });
            Frame();
        }
    }

    Outcome Run(Engine::Task<Json> task) {
        FramesUntil([&] { return task.IsCompleted(); });
        Outcome out;
        if (!task.IsCompleted()) {
            out.failed = true;
            out.error = "(still running)";
            return out;
        }
        try {
            out.result = task.Result();
        } catch (const std::exception& e) {
            out.failed = true;
            out.error = e.what();
        }
        return out;
    }

    // Loads "Mobile" and runs frames until its start requests are answered.
    void LoadMobile() {
        ASSERT_TRUE(Engine::SceneManager::LoadScene("Mobile"));
        Frame();
        Settle();
    }

    // The root fields of the logged GraphQL requests, in order.
    std::vector<std::string> Fields() const {
        std::vector<std::string> out;
        for (const auto& r : double_->Requests()) {
            if (r["path"] != "/graphql") continue;
            const std::string q = r["body"].value("query", "");
            const auto open = q.find('{');
            std::size_t a = q.find_first_not_of(" \n", open + 1), b = q.find_first_of(" ({\n", a);
            out.push_back(q.substr(a, b - a));
        }
        return out;
    }

    static void SignedIn(const std::string& token, const std::string& refreshToken, std::int64_t age) {
        Engine::Credentials::Set("token", token);
        Engine::Credentials::Set("refreshToken", refreshToken);
        Engine::Preferences::SetInt("tokenTimestamp", static_cast<int>(kNow - age));
    }

    TestSupport::TempDir content_;
    TestSupport::TempDir data_;
    TestSupport::TempDir static_;
    std::unique_ptr<TestSupport::PlatformDouble> double_;
    std::optional<Engine::MainLoop> loop_;
};

}  // namespace StoreTests
