/*
 * Turns scene JSON into object trees in two passes. Build first creates the objects and components
 * and notes each component's JSON in a pending list; ReadFields then hands those notes to the
 * registered readers, so a field may refer to an object that appears later in the text. A
 * structural error drops the whole result, while an unreadable component loses only its own
 * fields. The scene returned is not marked loaded, so it isn't live until the manager activates
 * it.
 */
#include "Engine/Scene/SceneFile.h"

#include "Engine/Core/Console.h"
#include "Engine/Core/JsonNumber.h"
#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/SceneGraph.h"

namespace Engine {
namespace {

// One component waiting for its fields. The object and fields pointers own nothing: the tree under
// construction and the JSON document must both outlive the list.
struct Pending {
    Object* object;
    std::shared_ptr<Component> component;
    const Json* fields;
    std::string type;
};

Vector2 ReadVector2(const Json& j) {
    if (!j.is_array() || j.size() < 2) throw std::runtime_error("expected [x, y]");
    return {NumberAs<float>(j[0]), NumberAs<float>(j[1])};
}

// A missing third number becomes 0, so [4, 5] reads as (4, 5, 0); numbers past the third are
// ignored.
Vector3 ReadVector3(const Json& j) {
    if (!j.is_array() || j.size() < 2) throw std::runtime_error("expected [x, y, z]");
    return {NumberAs<float>(j[0]), NumberAs<float>(j[1]), j.size() > 2 ? NumberAs<float>(j[2]) : 0.0f};
}

// Members absent from the JSON keep the values the transform already has.
void ReadRect(RectTransform& t, const Json& r) {
    if (!r.is_object()) throw std::runtime_error("\"rect\" must be an object");
    if (r.contains("anchorMin")) t.anchorMin = ReadVector2(r["anchorMin"]);
    if (r.contains("anchorMax")) t.anchorMax = ReadVector2(r["anchorMax"]);
    if (r.contains("pivot")) t.pivot = ReadVector2(r["pivot"]);
    if (r.contains("anchoredPosition")) t.anchoredPosition = ReadVector2(r["anchoredPosition"]);
    if (r.contains("sizeDelta")) t.sizeDelta = ReadVector2(r["sizeDelta"]);
    if (r.contains("localPosition")) t.localPosition = ReadVector3(r["localPosition"]);
    if (r.contains("localRotation")) t.localRotation = NumberAs<float>(r["localRotation"]);
    if (r.contains("localScale")) t.localScale = ReadVector3(r["localScale"]);
}

// Builds one object and its subtree (detached); components' fields are read later.
std::shared_ptr<Object> Build(const Json& j, const std::string& source, std::vector<Pending>& pending) {
    if (!j.is_object()) throw std::runtime_error("an object entry must be a JSON object");
    std::string name = j.value("name", std::string("Object"));
    auto o = Object::CreateDetached(name);
    std::string where = source + ": '" + name + "'";
    if (j.contains("active")) o->SetActive(j["active"].get<bool>());
    if (j.contains("rect")) ReadRect(o->Transform(), j["rect"]);
    if (j.contains("components")) {
        const Json& comps = j["components"];
        if (!comps.is_array()) throw std::runtime_error("\"components\" of '" + name + "' must be an array");
        for (const Json& c : comps) {
            std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
            auto component = ComponentRegistry::Create(type);
            // A type that can't be created costs just this component; the object and its other
            // components are still built.
            if (!component) {
                Console::Error("Scene " + where + ": unknown component type '" + type + "', left out");
                continue;
            }
            if (c.contains("enabled")) component->SetEnabled(c["enabled"].get<bool>());
            o->AddComponent(component);
            pending.push_back({o.get(), component, &c, type});
        }
    }
    if (j.contains("children")) {
        const Json& children = j["children"];
        if (!children.is_array()) throw std::runtime_error("\"children\" of '" + name + "' must be an array");
        // Children are built depth first, so their components enter pending after those of their
        // parent, and a throw anywhere below abandons the whole tree.
        for (const Json& child : children) Build(child, source, pending)->SetParent(o.get());
    }
    return o;
}

void ReadFields(const std::vector<Pending>& pending, const std::vector<std::shared_ptr<Object>>& roots,
                const std::string& source) {
    for (auto& p : pending) {
        SceneReadContext ctx(&roots, p.object, source + ": '" + p.object->Path() + "'");
        // Caught per component, so one bad entry doesn't stop the rest; values set before the
        // throw are not rolled back.
        try {
            ComponentRegistry::Read(p.type, *p.component, *p.fields, ctx);
        } catch (const std::exception& e) {
            Console::Error("Scene " + ctx.Source() + ": fields of " + p.type + " unreadable: " + e.what());
        }
    }
}

}  // namespace

std::shared_ptr<Scene> SceneFile::Parse(const std::string& sceneName, const std::string& text) {
    std::string source = "'" + sceneName + "'";
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Console::Error("Scene " + source + " couldn't be read: not a JSON object");
        return nullptr;
    }
    auto scene = std::make_shared<Scene>(sceneName);
    std::vector<Pending> pending;
    try {
        if (doc.contains("objects")) {
            const Json& objects = doc["objects"];
            if (!objects.is_array()) throw std::runtime_error("\"objects\" must be an array");
            for (const Json& j : objects) {
                auto root = Build(j, source, pending);
                scene->roots_.push_back(root);
            }
        }
    } catch (const std::exception& e) {
        Console::Error("Scene " + source + " couldn't be read: " + e.what());
        return nullptr;
    }
    // Scene pointers are set before the readers run, but loaded_ is still false, so IsLive stays
    // false for these objects.
    for (auto& root : scene->roots_) SceneGraph::SetScene(*root, scene.get());
    ReadFields(pending, scene->roots_, source);
    return scene;
}

std::shared_ptr<Object> SceneFile::ParseObject(const Json& object, const std::string& source) {
    std::vector<Pending> pending;
    std::shared_ptr<Object> root;
    try {
        root = Build(object, source, pending);
    } catch (const std::exception& e) {
        Console::Error("Template " + source + " couldn't be read: " + e.what());
        return nullptr;
    }
    // The template's root is the only root given to the readers, so paths are resolved inside this
    // tree alone.
    std::vector<std::shared_ptr<Object>> roots{root};
    ReadFields(pending, roots, source);
    return root;
}

}  // namespace Engine
