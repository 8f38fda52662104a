#pragma once
// The player's API client against the platform test double: a content folder whose settings point
// the endpoints at the double, a data folder for the credential store, and frames driven by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <string>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpClient.h"
#include "Render/Apis/Request.h"
#include "Render/App/App.h"
#include "tests/support/PlatformDouble.h"
#include "tests/support/TestSupport.h"

namespace ApiTests {

using Engine::Json;

// The outcome of one operation: its result, or the message it failed with.
struct Outcome {
    std::optional<Json> result;
    std::string error;
    bool failed = false;
};

class ApiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetAll();
        Engine::Application::SetInternetReachable(true);
        Engine::Time::SetFixedStep(33);
        Engine::Files::SetDataPath(data_.Str());
        Engine::Files::SetContentPath(content_.Str());
        Render::App::platform = "android";
    }
    void TearDown() override {
        Engine::ResetAll();
        Engine::Preferences::DeleteAll();
        Engine::Files::SetDataPath("");
        Engine::Files::SetContentPath("");
    }

    // Starts the double with `fixture` and writes settings whose endpoints all reach it; the default
    // endpoint and the five fallbacks differ by their query string ("e=default", "e=1" ... "e=5").
    void StartDouble(const Json& fixture, int retryBound = 2) {
        double_ = std::make_unique<TestSupport::PlatformDouble>(fixture);
        ASSERT_TRUE(double_->Started()) << "the double did not start";
        Json urls = Json::array();
        for (int i = 1; i <= 5; ++i) urls.push_back(double_->Url("/graphql?e=" + std::to_string(i)));
        WriteSettings({{"defaultGraphqlUrl", double_->Url("/graphql?e=default")},
                       {"urls", urls},
                       {"retryBound", retryBound},
                       {"clientTag", "korvanta-engine"}});
    }
    void WriteSettings(const Json& apis) {
        TestSupport::WriteFile(content_.Path() / "settings.json", Json({{"Apis", apis}}).dump(2));
        Render::Apis::Request::Reset();
    }

    // Frames until the task is done (at most 20 s of wall time).
    static Outcome Run(Engine::Task<Json> task) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!task.IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            Engine::Time::BeginFrame();
            Engine::Net::HttpClient::Poll();
            Engine::MainQueue::RunDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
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

    // Frames for a while, so that requests started without waiting are sent and answered.
    static void Settle(int frames = 60) {
        for (int i = 0; i < frames; ++i) {
            Engine::Time::BeginFrame();
            Engine::Net::HttpClient::Poll();
            Engine::MainQueue::RunDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // The query strings of the logged requests ("e=3", ...), in order.
    std::vector<std::string> Endpoints() const {
        std::vector<std::string> out;
        for (auto& r : double_->Requests()) out.push_back(r["query"].get<std::string>());
        return out;
    }

    TestSupport::TempDir data_;
    TestSupport::TempDir content_;
    std::unique_ptr<TestSupport::PlatformDouble> double_;
};

}  // namespace ApiTests
