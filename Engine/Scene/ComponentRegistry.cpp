/*
 * Keeps two maps in step: name to factory and reader, for building components from scene data, and
 * C++ type to name, for the way back. A caller creates a component by name, then passes the same
 * name to have its fields read.
 */
#include "Engine/Scene/ComponentRegistry.h"

#include <map>
#include <typeinfo>

#include "Engine/Core/Console.h"
#include "Engine/Scene/Object.h"

namespace Engine {
namespace {

struct Entry {
    std::type_index type;
    ComponentRegistry::Factory factory;
    ComponentRegistry::Reader reader;
};

struct RegistryState {
    std::map<std::string, Entry> byName;
    std::map<std::type_index, std::string> names;
};

RegistryState& R() {
    // Built on first use, so registrations made during static initialisation work whatever order
    // the source files are initialised in.
    static RegistryState s;
    return s;
}

}  // namespace

void ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory, Reader reader) {
    auto& r = R();
    r.byName.insert_or_assign(name, Entry{type, std::move(factory), std::move(reader)});
    r.names.insert_or_assign(type, name);
}

bool ComponentRegistry::IsRegistered(const std::string& name) { return R().byName.count(name) > 0; }

std::shared_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it == r.byName.end() || !it->second.factory) return nullptr;
    return it->second.factory();
}

bool ComponentRegistry::Read(const std::string& name, Component& component, const Json& fields,
                             const SceneReadContext& ctx) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return false;
    // The reader is optional: a registered type without one still counts as read, and false means
    // only an unknown name.
    if (it->second.reader) it->second.reader(component, fields, ctx);
    return true;
}

std::string ComponentRegistry::NameOf(const Component& component) {
    auto& r = R();
    auto it = r.names.find(std::type_index(typeid(component)));
    return it == r.names.end() ? std::string() : it->second;
}

void ComponentRegistry::Unregister(const std::string& name) {
    auto& r = R();
    auto it = r.byName.find(name);
    if (it == r.byName.end()) return;
    auto type = it->second.type;
    r.byName.erase(it);
    auto n = r.names.find(type);
    // The type keeps its name if a later registration replaced it: register T as "A", then "B",
    // and unregistering "A" leaves T named "B".
    if (n != r.names.end() && n->second == name) r.names.erase(n);
}

}  // namespace Engine
