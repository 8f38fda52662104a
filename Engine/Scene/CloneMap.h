#pragma once
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Object;

// Pairs of original and copy while a tree is copied; components remap their references with it.
class CloneMap {
public:
    Object* Map(const Object* original) const;        // the copy, or null when outside the copied tree
    Component* Map(const Component* original) const;  // likewise
    // A reference into the copied tree becomes a reference to the copy; others stay as they are.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* c = Map(static_cast<const Component*>(original))) return static_cast<T*>(c);
        } else {
            if (auto* o = Map(static_cast<const Object*>(original))) return static_cast<T*>(o);
        }
        return original;
    }

private:
    friend class SceneGraph;
    std::vector<std::pair<const Object*, Object*>> objects_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

}  // namespace Engine
