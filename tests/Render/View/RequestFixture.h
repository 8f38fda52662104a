#pragma once
// The loader on a 10 ms clock with a data folder of its own, a local HTTP server answering from a
// handler, and game bundles written for the test; the loader's static state is reset around each test.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Application.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/IO/Files.h"
#include "Engine/Net/HttpClient.h"
#include "Render/Models/Game.h"
#include "Render/View/Request/Request.h"
#include "tests/Engine/IO/ZipFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/TestSupport.h"

class RequestFixture : public ::testing::Test {
protected:
    explicit RequestFixture(NetTest::LocalHttpServer::Handler route) : server_(std::move(route)) {}

    void SetUp() override {
        Engine::ResetAll();
        Engine::Application::SetInternetReachable(true);
        Engine::Time::SetFixedStep(10);
        Engine::Files::SetDataPath(data_.Str());
    }
    void TearDown() override {
        Engine::Net::HttpClient::AbortAll();
        Render::Request::WaitForCacheWrites();
        Engine::ResetAll();
        Engine::Files::SetDataPath("");
    }

    // Frames until `done` holds (bounded); downloads finish and the cache writer is waited for.
    template <class Pred>
    static void RunUntil(Pred done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Engine::Time::BeginFrame();
            Engine::Net::HttpClient::Poll();
            Engine::MainQueue::RunDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Render::Request::WaitForCacheWrites();
    }

    void OpenBundle(std::vector<ZipFixture::Entry> entries) {
        const std::string path = (zipDir_.Path() / "story.ab").string();
        entries.push_back({"Assets/AssetBundleResources/game.json", "{}"});  // an archive is never empty
        ZipFixture::WriteZip(path, entries);
        Render::Request::assetBundle = Engine::AssetBundle::LoadFromFile(path);
        ASSERT_TRUE(Render::Request::assetBundle);
        Render::Request::useBundle = true;
    }

    TestSupport::TempDir data_;
    TestSupport::TempDir zipDir_;
    NetTest::LocalHttpServer server_;
};
