#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Scene/LoadSceneMode.h"

namespace Engine {

class Scene;

// A background scene load. The scene is read at the end of the frame it was asked in (progress 0.9) and
// activated at the end of a later frame once AllowSceneActivation() is true (then done, progress 1).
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

}  // namespace Engine
