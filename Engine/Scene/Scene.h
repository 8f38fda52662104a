#pragma once
// An engine scene: a named set of root objects. Host scenes come from scene files; others are made
// empty on demand (SceneManager).
#include <memory>
#include <string>
#include <vector>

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

}  // namespace Engine
