/*
 * Keeps the list of loaded scenes and runs their frame steps. While a frame is running, LoadScene
 * and UnloadScene only queue their work, and EndOfFrame carries it out after deferred destruction;
 * outside a frame it takes effect at once. Background loads advance by one step per EndOfFrame:
 * the file is read in one call and the scene activated in a later one. Each update pass works on a
 * snapshot of the active components and rechecks every one before calling it.
 */
#include "Engine/Scene/SceneManager.h"

#include <algorithm>

#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Routine.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneFile.h"
#include "Engine/Scene/SceneGraph.h"

namespace Engine {
namespace {

// A parsed scene waiting for the end of the frame; this reference keeps it alive, since it isn't
// in the loaded list yet.
struct PendingActivation {
    std::shared_ptr<Scene> scene;
    LoadSceneMode mode;
};

struct ManagerState {
    std::vector<std::shared_ptr<Scene>> loaded;
    Scene* active = nullptr;
    bool inFrame = false;
    std::vector<PendingActivation> activations;
    std::vector<std::shared_ptr<Scene>> unloads;
    std::vector<std::shared_ptr<AsyncOperation>> async;
};

ManagerState& M() {
    static ManagerState* m = new ManagerState();
    return *m;
}

std::shared_ptr<Scene> ReadScene(const std::string& name) {
    std::string path = SceneManager::ScenePath(name);
    if (path.empty()) {
        Console::Error("Scene '" + name + "' couldn't be loaded: not a valid scene name");
        return nullptr;
    }
    auto text = Files::ReadText(path);
    if (!text) {
        Console::Error("Scene '" + name + "' couldn't be loaded: no readable file " + path);
        return nullptr;
    }
    return SceneFile::Parse(name, *text);
}

const ResetEntry kReset{"SceneManager", ResetRank::kScenes, &SceneManager::Reset};

}  // namespace

// Internal steps of the manager.
class SceneSteps {
public:
    static void Unload(const std::shared_ptr<Scene>& scene) {
        auto& m = M();
        auto it = std::find(m.loaded.begin(), m.loaded.end(), scene);
        if (it == m.loaded.end()) return;
        // DestroyNow removes each root from roots_, so the loop needs a copy. loaded_ stays true
        // until afterwards, because objects of an unloaded scene are not live and would get no
        // OnDisable.
        auto roots = scene->roots_;
        for (auto& r : roots) SceneGraph::DestroyNow(*r);
        scene->loaded_ = false;
        std::erase(m.loaded, scene);
        if (m.active == scene.get()) m.active = m.loaded.empty() ? nullptr : m.loaded.front().get();
    }

    static void Activate(const std::shared_ptr<Scene>& scene, LoadSceneMode mode) {
        auto& m = M();
        if (mode == LoadSceneMode::Single) {
            auto old = m.loaded;
            for (auto& s : old) Unload(s);
        }
        m.loaded.push_back(scene);
        scene->loaded_ = true;
        // Settled before any Awake of the new scene runs, so in Single mode objects cloned there
        // without a parent go into that scene.
        if (mode == LoadSceneMode::Single || !m.active) m.active = scene.get();
        auto roots = scene->roots_;
        for (auto& r : roots)
            if (r->ActiveSelf() && SceneGraph::IsLive(*r)) SceneGraph::BecameActive(*r);
    }

    static void Complete(AsyncOperation& op) {
        op.done_ = true;
        // The list is moved out first, so a change to completed_ from inside a callback can't
        // disturb the loop.
        auto callbacks = std::move(op.completed_);
        op.completed_.clear();
        for (auto& fn : callbacks) fn();
    }

    static void StepAsync() {
        auto& m = M();
        // A copy, because activation or a completion callback may start another load and grow the
        // list.
        auto ops = m.async;
        for (auto& op : ops) {
            if (op->done_) continue;
            if (!op->scene_) {
                // The read is synchronous. On success progress stays at 0.9 until a later call
                // finds allowSceneActivation_ set; on failure the operation completes at once with
                // failed_ set.
                op->scene_ = ReadScene(op->name_);
                if (!op->scene_) {
                    op->failed_ = true;
                    Complete(*op);
                    continue;
                }
                op->progress_ = 0.9f;
                continue;  // activation no sooner than the next frame
            }
            if (!op->allowSceneActivation_) continue;
            auto scene = std::move(op->scene_);
            Activate(scene, op->mode_);
            op->progress_ = 1;
            Complete(*op);
        }
        std::erase_if(m.async, [](auto& op) { return op->done_; });
    }
};

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    auto scene = ReadScene(name);
    if (!scene) return false;
    // The file has been read by now, so a true result means it parsed, not that the scene is
    // active yet.
    if (M().inFrame) M().activations.push_back({scene, mode});
    else SceneSteps::Activate(scene, mode);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    std::string path = ScenePath(name);
    if (path.empty() || !Files::Exists(path)) {
        Console::Error("Scene '" + name + "' couldn't be loaded: no scene file " + (path.empty() ? name : path));
        return nullptr;
    }
    // Only the file's existence has been checked; unusable content shows up later as failed_ on
    // the operation.
    auto op = std::make_shared<AsyncOperation>();
    op->name_ = name;
    op->mode_ = mode;
    M().async.push_back(op);
    return op;
}

bool SceneManager::UnloadScene(Scene* scene) {
    auto& m = M();
    auto it = std::find_if(m.loaded.begin(), m.loaded.end(), [&](auto& s) { return s.get() == scene; });
    if (it == m.loaded.end()) return false;
    if (m.inFrame) m.unloads.push_back(*it);
    else SceneSteps::Unload(*it);
    return true;
}

Scene* SceneManager::GetActiveScene() {
    auto& m = M();
    if (!m.active) m.active = GetOrCreateScene("Untitled");
    return m.active;
}

bool SceneManager::SetActiveScene(Scene* scene) {
    auto& m = M();
    if (!scene || !scene->loaded_) {
        Console::Error("SetActiveScene: the scene is not loaded");
        return false;
    }
    m.active = scene;
    return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : M().loaded)
        if (s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetOrCreateScene(const std::string& name) {
    if (Scene* s = GetSceneByName(name)) return s;
    auto& m = M();
    auto scene = std::make_shared<Scene>(name);
    scene->loaded_ = true;
    m.loaded.push_back(scene);
    if (!m.active) m.active = scene.get();
    return scene.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> out;
    for (auto& s : M().loaded) out.push_back(s.get());
    return out;
}

std::string SceneManager::ScenePath(const std::string& name) {
    // Separators, "." and "..", and NUL bytes are refused: "Menu" gives
    // <content>/scenes/Menu.json, while "a/b" gives an empty string, which callers treat as no
    // such scene.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != std::string::npos ||
        name.find('\0') != std::string::npos)
        return {};
    return Files::Combine(Files::Combine(Files::ContentPath(), "scenes"), name + ".json");
}

void SceneManager::SetInFrame(bool inFrame) { M().inFrame = inFrame; }
bool SceneManager::InFrame() { return M().inFrame; }

void SceneManager::RunUpdate() {
    auto components = SceneGraph::ActiveComponents();
    for (auto& c : components) {
        if (c->started_ || !c->IsActiveAndEnabled()) continue;
        // Set first, so a Start that throws is logged once and not retried next frame.
        c->started_ = true;
        SceneGraph::Guard(*c, "Start", [&] { c->Start(); });
    }
    // All Starts finish before the first Update. Components created during this call aren't in the
    // snapshot and wait until the next one.
    for (auto& c : components)
        if (c->started_ && c->IsActiveAndEnabled()) SceneGraph::Guard(*c, "Update", [&] { c->Update(); });
}

void SceneManager::RunLateUpdate() {
    // A component added during Update is in this fresh snapshot, but it has not had Start yet and
    // is left out.
    auto components = SceneGraph::ActiveComponents();
    for (auto& c : components)
        if (c->started_ && c->IsActiveAndEnabled()) SceneGraph::Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
}

void SceneManager::RunGui(const std::vector<GuiEvent>& events) {
    std::vector<GuiEvent> all = events;
    GuiEvent layout;
    layout.type = GuiEventType::Layout;
    GuiEvent repaint;
    repaint.type = GuiEventType::Repaint;
    // Layout and Repaint close every call: two input events make four passes, and no events still
    // make two.
    all.push_back(layout);
    all.push_back(repaint);
    auto components = SceneGraph::ActiveComponents();
    for (auto& e : all) {
        SetCurrentGuiEvent(&e);
        for (auto& c : components)
            if (c->started_ && c->IsActiveAndEnabled()) SceneGraph::Guard(*c, "OnGUI", [&] { c->OnGUI(e); });
    }
    SetCurrentGuiEvent(nullptr);
}

namespace {
template <class Fn>
void BroadcastAwake(const char* name, Fn&& fn) {
    // Disabled components are reached too, since only a past Awake and an active object are
    // required.
    auto components = SceneGraph::ActiveComponents();
    for (auto& c : components)
        if (c->IsAwake() && !c->IsDestroyed() && c->GetObject() && c->GetObject()->ActiveInHierarchy())
            SceneGraph::Guard(*c, name, [&] { fn(*c); });
}
}  // namespace

void SceneManager::BroadcastPause(bool paused) {
    BroadcastAwake("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneManager::BroadcastQuit() {
    BroadcastAwake("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void SceneManager::BroadcastLowMemory() {
    BroadcastAwake("OnLowMemory", [](Component& c) { c.OnLowMemory(); });
}

void SceneManager::EndOfFrame() {
    auto& m = M();
    // Unloading and activating run callbacks that may queue more work, so the steps repeat until a
    // round finds no scene to unload or activate. A single LoadScene made during the frame takes
    // two rounds: the first activates the scene, the second clears what its Awake calls queued for
    // destruction. After ten rounds the remainder waits for the next call.
    for (int round = 0; round < 10; round++) {
        SceneGraph::ProcessDestroyQueue();
        Routines::Collect();
        auto unloads = std::move(m.unloads);
        m.unloads.clear();
        for (auto& s : unloads) SceneSteps::Unload(s);
        auto activations = std::move(m.activations);
        m.activations.clear();
        for (auto& a : activations) SceneSteps::Activate(a.scene, a.mode);
        if (unloads.empty() && activations.empty()) break;
    }
    SceneSteps::StepAsync();
    SceneGraph::ProcessDestroyQueue();
    Routines::Collect();
}

void SceneManager::UnloadAll() {
    auto& m = M();
    // Pending work is dropped before the unloads, so a scene queued earlier can't be activated
    // afterwards.
    m.activations.clear();
    m.unloads.clear();
    m.async.clear();
    auto loaded = m.loaded;
    for (auto& s : loaded) SceneSteps::Unload(s);
    SceneGraph::ProcessDestroyQueue();
    Routines::Collect();
    m.active = nullptr;
}

void SceneManager::Reset() {
    UnloadAll();
    // Comes after the unloads, because their callbacks can queue destruction.
    SceneGraph::Reset();
    M().inFrame = false;
}

}  // namespace Engine
