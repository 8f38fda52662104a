#pragma once
// Component types by name, for scene files: each type registers a factory and a reader of its fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "Engine/Core/Json.h"

namespace Engine {

class Component;
class Object;

// What a field reader may look up while a scene file is read. Every object of the file exists by the
// time readers run, so references by path resolve.
class SceneReadContext {
public:
    SceneReadContext(const std::vector<std::shared_ptr<Object>>* roots, Object* self, std::string source)
        : roots_(roots), self_(self), source_(std::move(source)) {}
    // "Canvas/Loading" from the file's roots; null (with an error line) when absent.
    Object* FindObject(std::string_view path) const;
    Object* Self() const { return self_; }
    // The scene name and object path, for messages.
    const std::string& Source() const { return source_; }

private:
    const std::vector<std::shared_ptr<Object>>* roots_;
    Object* self_;
    std::string source_;
};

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
