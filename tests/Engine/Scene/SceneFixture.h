/*
 * Supplies what the scene tests share. Recorder writes its callbacks to one static log, and
 * SceneTest resets the engine around each test, keeps scene files in a temporary content directory
 * and plays frames by hand. A test builds or loads objects, calls Frame and compares TakeLog with
 * the lines it expects. Recorder is also registered as a component type, so that scene files can
 * name it.
 */
#pragma once
// A recording component and a frame driver for the scene-graph tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneManager.h"
#include "tests/support/TestSupport.h"

namespace SceneTests {

// Writes "<label> <callback>" lines to a shared log.
class Recorder : public Engine::ComponentOf<Recorder> {
public:
    // One list serves all recorders, so the log shows the order of callbacks across objects.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    std::string label = "?";
    Engine::Ref<Engine::Object> buddy;  // a reference the copy must remap

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    // A buddy inside the copied tree becomes its counterpart in the copy; one outside the tree has
    // to come back from Remap unchanged.
    void RemapReferences(const Engine::CloneMap& map) override { buddy = map.Remap(buddy.Get()); }

private:
    // The label is read at the time of the callback. A recorder added in code therefore logs "?
    // Awake", as its label can be set only after AddComponent returns.
    void Note(const char* what) { Log().push_back(label + " " + what); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before the settings below, so that the reset can't undo them.
        Engine::ResetAll();
        Engine::Time::SetFixedStep(10);
        Engine::Files::SetContentPath(content_.Str());
        Engine::ComponentRegistry::Register<Recorder>(
            "Recorder", [](Recorder& r, const Engine::Json& j, const Engine::SceneReadContext& ctx) {
                // A missing label falls back to "?". The buddy is given as a path, such as
                // "A/Missing", and looked up through the read context.
                r.label = j.value("label", std::string("?"));
                if (j.contains("buddy")) r.buddy = ctx.FindObject(j["buddy"].get<std::string>());
            });
        Recorder::Log().clear();
    }
    void TearDown() override {
        Engine::ResetAll();
        Recorder::Log().clear();
    }
    // The scene part of one frame of the main loop.
    static void Frame() {
        Engine::Time::BeginFrame();
        // While this flag is set, a scene load waits for EndOfFrame, so the flag must cover the
        // whole frame and be cleared again for loads made directly by a test.
        Engine::SceneManager::SetInFrame(true);
        Engine::SceneManager::RunUpdate();
        Engine::MainQueue::RunDue();
        Engine::SceneManager::RunLateUpdate();
        Engine::SceneManager::EndOfFrame();
        Engine::SceneManager::SetInFrame(false);
    }
    void WriteScene(const std::string& name, const std::string& json) {
        TestSupport::WriteFile(content_.Path() / "scenes" / (name + ".json"), json);
    }
    static std::vector<std::string> TakeLog() {
        // This is a copy, not a reference, so clearing the shared log leaves the result intact.
        auto log = Recorder::Log();
        Recorder::Log().clear();
        return log;
    }

    TestSupport::TempDir content_;
};

}  // namespace SceneTests
