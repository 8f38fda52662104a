#pragma once
// A named node of the scene graph with components, a rect transform and children.
//
// Ownership: a scene owns its root objects, an object owns its children and components (shared_ptr);
// everyone else holds Ref<Object> / Ref<T>. Objects in a live scene get their components' callbacks;
// detached trees (templates) get none until they are copied or moved into a scene.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Scene/CloneMap.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/Scene/Ref.h"

namespace Engine {

class Component;
class Scene;

class Object : public std::enable_shared_from_this<Object> {
public:
    // A new object under `parent`, or a root of the active scene when there is no parent.
    static Object* Create(const std::string& name, Object* parent = nullptr);
    // A new object outside every scene (a template); the caller owns it.
    static std::shared_ptr<Object> CreateDetached(const std::string& name);

    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active here and in every parent.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    bool IsDestroyed() const { return destroyed_; }
    bool IsDestroying() const { return destroyPending_ || destroyed_; }

    // The live or held scene this object belongs to; null for a detached tree.
    Scene* GetScene() const { return scene_; }

    // Hierarchy.
    Object* Parent() const { return parent_; }
    // Moves this object under `parent` (null: a root of the active scene), keeping its local fields.
    void SetParent(Object* parent);
    std::size_t ChildCount() const { return children_.size(); }
    Object* GetChild(std::size_t index) const;
    const std::vector<std::shared_ptr<Object>>& Children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Object* ancestor) const;  // true for the object itself too
    // "A/B/C" ("/"-separated child names, first match at each level), active or not.
    Object* FindChild(std::string_view path) const;
    // "Canvas/LoginPanel/ErrorMsg": from the roots of the loaded scenes, active objects only.
    static Object* Find(std::string_view path);
    // The same from the given roots, inactive objects included unless `activeOnly`.
    static Object* FindInRoots(const std::vector<std::shared_ptr<Object>>& roots, std::string_view path,
                               bool activeOnly);
    // Names from the root down, "/"-separated.
    std::string Path() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::shared_ptr<Component>(std::move(c)));
        return raw;
    }
    Component* AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Visit(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const Object& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Every object of the loaded scenes (depth first, scene by scene); active ones unless asked.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        VisitLoaded(includeInactive, [&](const Object& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitLoaded(includeInactive, [&](const Object& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }

    // Depth-first walk; `fn` returns false to stop. Skips inactive subtrees unless asked.
    template <class Fn>
    bool Visit(bool includeInactive, Fn&& fn) const {
        if (destroyed_ || (!includeInactive && !activeSelf_)) return true;
        if (!fn(*this)) return false;
        for (auto& c : children_)
            if (!c->Visit(includeInactive, fn)) return false;
        return true;
    }
    template <class Fn>
    static void VisitLoaded(bool includeInactive, Fn&& fn);

private:
    friend class SceneGraph;
    friend class Scene;
    struct Token {};
    Object* FindBelow(std::string_view path, bool activeOnly) const;

public:
    Object(Token, std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
    RectTransform transform_;
    bool activeSelf_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// Marks an object (with its subtree) or a component for destruction at the end of this frame.
void Destroy(Object* object);
void Destroy(Component* component);

// A deep copy of `original` with its components (through Component::Clone) under `parent`, or as a root
// of the active scene. The copy's root is named after the original with "(Clone)" appended. Components
// that cannot be copied are left out with an error line.
Object* Instantiate(const Object& original, Object* parent = nullptr);
Object* Instantiate(const Object& original, Object* parent, CloneMap& map);
// The same for the object of `component`, returning the copy of `component`.
template <class T>
T* Instantiate(const T& component, Object* parent = nullptr);

}  // namespace Engine

#include "Engine/Scene/SceneManager.h"

namespace Engine {

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->template GetComponent<T>() : nullptr;
}

template <class Fn>
void Object::VisitLoaded(bool includeInactive, Fn&& fn) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (auto& root : s->RootObjects())
            if (!root->Visit(includeInactive, fn)) return;
}

template <class T>
T* Instantiate(const T& component, Object* parent) {
    const Object* owner = component.GetObject();
    if (!owner) return nullptr;
    CloneMap map;
    Object* copy = Instantiate(*owner, parent, map);
    return copy ? static_cast<T*>(map.Map(static_cast<const Component*>(&component))) : nullptr;
}

}  // namespace Engine
