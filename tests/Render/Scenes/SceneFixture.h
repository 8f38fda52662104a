/*
 * Drives scene tests by hand. Make builds a scene or plugin over a model parsed from JSON and
 * keeps it in scenes_; Frame then moves the clock on and updates the scenes held there, so delays
 * and later stages progress as a test asks for frames. What a scene sends through its model's Next
 * ends up in moves, and what the test jobs do ends up in one log. That log and the gate of the
 * wait jobs are static, so SetUp clears them before a test starts.
 */
#pragma once
// Scenes on a live engine scene with a fixed 10 ms clock, a data folder of their own, debug lines on,
// and test job kinds: "record" (notes its _cid), "fail" (throws), "wait" (waits for Release()).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Async.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/EventSystem.h"
#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Plugin.h"
#include "Render/Models/Scene.h"
#include "Render/Scenes/Jobs/ZoJob.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/LogLog.h"
#include "tests/support/TestSupport.h"

namespace SceneTests {

using Engine::Json;
using namespace Render;

inline std::vector<std::string>& JobLog() {
    static std::vector<std::string> log;
    return log;
}

class RecordJob : public ZoJob {
public:
    // A job without a _cid is logged as "?".
    void Execute(ZoScene*) override { JobLog().push_back(jobConfig._cid.value_or("?")); }
};

class FailJob : public ZoJob {
public:
    // With _cid "2" the message reads "job 2 broke", which a flow test looks for in the console.
    void Execute(ZoScene*) override { throw std::runtime_error("job " + jobConfig._cid.value_or("?") + " broke"); }
};

// Throws something that is not a std::exception.
class AbortJob : public ZoJob {
public:
    // An int slips past handlers for std::exception, so it takes a catch-all (or a catch of int)
    // to stop it.
    void Execute(ZoScene*) override { throw 42; }
};

// Suspends on one gate shared by the whole class, so waiting jobs cannot be released one by one.
class WaitJob : public ZoJob {
public:
    static Engine::TaskCompletionSource<>& Gate() {
        static Engine::TaskCompletionSource<> gate;
        return gate;
    }
    // A new source replaces the old one, so a release in one test does not let the next test's
    // jobs straight through.
    static void Reset() { Gate() = Engine::TaskCompletionSource<>(); }
    // Waiting jobs continue inside this call; tests read the log right after it, without a frame
    // in between.
    static void Release() { Gate().TrySetResult(); }

    Engine::Task<void> ExecuteAsync(ZoScene*) override {
        JobLog().push_back(jobConfig._cid.value_or("?") + ":start");
        co_await Gate().GetTask();
        JobLog().push_back(jobConfig._cid.value_or("?") + ":end");
    }
};

// A game object that only records its destruction.
class FakeElement : public ZoGameObject {
public:
    FakeElement(std::string id, std::string type, std::string handoffKey = "", bool failOnDestroy = false)
        : failOnDestroy_(failOnDestroy) {
        zoType = std::move(type);
        _config._cid = id;
        _config.handoffKey = handoffKey;
    }
    int destroyed = 0;
    int updates = 0;
    void Update() override { ++updates; }

protected:
    void OnDestroyed() override {
        // The count goes up before the throw, so a failing element still shows that it was
        // destroyed.
        ZoGameObject::OnDestroyed();
        ++destroyed;
        if (failOnDestroy_) throw std::runtime_error("cannot let go");
    }

private:
    bool failOnDestroy_;
};

class ScenesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ResetAll();
        Engine::Time::SetFixedStep(10);
        Engine::Files::SetDataPath((tmp_.Path() / "data").string());
        Engine::Files::SetContentPath((TestSupport::SourceDir() / "content").string());
        Database::LocalDb::Init("story");
        LogLog::enableDebug = true;
        Engine::SceneManager::GetActiveScene();
        ZoJobFactory::Register<RecordJob>("Record");
        ZoJobFactory::Register<FailJob>("Fail");
        ZoJobFactory::Register<AbortJob>("Abort");
        ZoJobFactory::Register<WaitJob>("Wait");
        JobLog().clear();
        WaitJob::Reset();
    }
    void TearDown() override {
        // Scenes go first, while the job kinds and the engine state they were built on are still
        // there.
        scenes_.clear();
        for (const char* name : {"Record", "Fail", "Abort", "Wait"}) ZoJobFactory::Unregister(name);
        Engine::ResetAll();
        JobLog().clear();
    }

    static DispatchPayload Design(int width = 1920, int height = 1080) {
        DispatchPayload p;
        p.width = width;
        p.height = height;
        return p;
    }

    static GameScene Record(const std::string& json) { return FromJson<GameScene>(Json::parse(json)); }

    // A scene over a model read from JSON; its Next messages are collected in `moves`.
    template <class T = ZoScene>
    std::shared_ptr<T> Make(const std::string& json, DispatchPayload payload = Design()) {
        // The test is for exactly ZoPlugin; another T, even one derived from it, gets a scene
        // model.
        std::shared_ptr<AbstractBaseScene> model;
        if constexpr (std::is_same_v<T, ZoPlugin>) {
            model = std::make_shared<Plugin>(Record(json));
        } else {
            model = std::make_shared<Models::Scene>(Record(json));
        }
        // The callback holds a bare pointer to the fixture, so the model must not raise Next after
        // the fixture is gone.
        model->Next = [this](const DispatchArgs& args) { moves.push_back(args); };
        auto scene = std::make_shared<T>(std::weak_ptr<App>(), model, payload);
        // This reference keeps the scene alive and updated until Forget or TearDown drops it.
        scenes_.push_back(scene);
        return scene;
    }

    // One frame: scene updates, due timers, tweens, end of frame.
    void Frame() {
        Engine::Time::BeginFrame();
        Engine::SceneManager::SetInFrame(true);
        Engine::SceneManager::RunUpdate();
        // Loops over a copy, so an update may change scenes_ without breaking the loop. An update
        // that suspends is not waited for.
        for (const auto& s : std::vector<std::shared_ptr<ZoScene>>(scenes_)) s->Update().Detach();
        Engine::MainQueue::RunDue();
        Engine::TweenManager::Default().Update(Engine::Time::DeltaTime());
        Engine::SceneManager::RunLateUpdate();
        Engine::SceneManager::EndOfFrame();
        Engine::SceneManager::SetInFrame(false);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until `ms` of clock time have passed.
    void RunFor(int ms) { Frames(ms / 10); }

    // Stops a scene from being updated by Frame (it stays alive while something holds it).
    void Forget(const std::shared_ptr<ZoScene>& scene) { std::erase(scenes_, scene); }

    std::vector<DispatchArgs> moves;
    TestSupport::ConsoleCapture console;

private:
    TestSupport::TempDir tmp_;
    std::vector<std::shared_ptr<ZoScene>> scenes_;
};

}  // namespace SceneTests
