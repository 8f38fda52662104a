#pragma once
// Component types by name, for scene files: each type registers a factory and a reader of its fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Scene/SceneReadContext.h"

namespace Engine {

class Component;
class Object;

class ComponentRegistry {
public:
    using Factory = std::function<std::shared_ptr<Component>()>;
    // Reads the component's JSON object (its "type" and "enabled" members included) into its fields.
    using Reader = std::function<void(Component&, const Json& fields, const SceneReadContext&)>;

    static void Register(const std::string& name, std::type_index type, Factory factory, Reader reader = {});
    template <class T>
    static void Register(const std::string& name,
                         std::function<void(T&, const Json&, const SceneReadContext&)> reader = {}) {
        Reader r;
        if (reader)
            r = [reader](Component& c, const Json& j, const SceneReadContext& ctx) {
                reader(static_cast<T&>(c), j, ctx);
            };
        Register(name, typeid(T), [] { return std::make_shared<T>(); }, std::move(r));
    }

    static bool IsRegistered(const std::string& name);
    // Null for an unknown name.
    static std::shared_ptr<Component> Create(const std::string& name);
    static bool Read(const std::string& name, Component& component, const Json& fields,
                     const SceneReadContext& ctx);
    // "" for an unregistered type.
    static std::string NameOf(const Component& component);
    static void Unregister(const std::string& name);
};

}  // namespace Engine
