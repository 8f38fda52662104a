#pragma once
// Engine scenes and the scene manager. A host scene is loaded by name from
// <content>/scenes/NAME.json; other scenes are created empty on demand. New root objects go into the
// active scene.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GuiEvent.h"
#include "Engine/Core/Task.h"

namespace Engine {

class Object;

class Scene {
public:
    const std::string& Name() const { return name_; }
    // Live: its objects get callbacks. False while a background load holds it, and after unloading.
    bool IsLoaded() const { return loaded_; }
    const std::vector<std::shared_ptr<Object>>& RootObjects() const { return roots_; }
    Object* FindRoot(const std::string& name) const;

    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

private:
    friend class SceneGraph;
    friend class SceneManager;
    friend class Object;
    friend class SceneFile;
    friend class SceneSteps;
    std::string name_;
    bool loaded_ = false;
    std::vector<std::shared_ptr<Object>> roots_;
};

enum class LoadSceneMode { Single, Additive };

// A background scene load. It reads the scene in the frame after it was asked for (progress 0.9) and
// activates it in the first frame's scene step where AllowSceneActivation() is true (then done).
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) { allowSceneActivation_ = allow; }
    // Called once when done (at once when it already is).
    void OnCompleted(std::function<void()> fn);
    // Awaitable completion.
    Task<void> Wait();
    bool Failed() const { return failed_; }

private:
    friend class SceneManager;
    friend class SceneSteps;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Single;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allowSceneActivation_ = true;
    std::shared_ptr<Scene> scene_;  // read, held
    std::vector<std::function<void()>> completed_;
};

class SceneManager {
public:
    // Reads <content>/scenes/NAME.json now and activates it: at once outside a frame, otherwise in this
    // frame's scene step (after deferred destruction), so no running code loses its objects under it.
    // Single mode unloads every loaded scene first. False (with an error line) when the scene can't be read.
    static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (with an error line) when there is no such scene file.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static bool UnloadScene(Scene* scene);

    static Scene* GetActiveScene();  // creates an empty scene "Untitled" when none is loaded
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);  // loaded scenes only, exact name
    // A new empty live scene, or the loaded one of that name.
    static Scene* GetOrCreateScene(const std::string& name);
    static std::vector<Scene*> LoadedScenes();

    // The path of a host scene's file; empty for a name that is not a plain file name.
    static std::string ScenePath(const std::string& name);

    // Main loop.
    static void SetInFrame(bool inFrame);
    static bool InFrame();
    static void RunUpdate();      // Start for components that need it, then Update
    static void RunLateUpdate();
    static void RunGui(const std::vector<GuiEvent>& events);  // each event, then Layout and Repaint
    static void BroadcastPause(bool paused);
    static void BroadcastQuit();
    static void BroadcastLowMemory();
    // Deferred destruction, routine collection, pending scene activations.
    static void EndOfFrame();
    // Unloads every scene (OnDisable, OnDestroy) and forgets pending loads.
    static void UnloadAll();
    static void Reset();
};

}  // namespace Engine
