#pragma once
// The scene manager. A host scene is loaded by name from <content>/scenes/NAME.json; new root objects go
// into the active scene.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/GuiEvent.h"
#include "Engine/Scene/AsyncOperation.h"
#include "Engine/Scene/LoadSceneMode.h"
#include "Engine/Scene/Scene.h"

namespace Engine {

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
