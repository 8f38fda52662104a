/*
 * Walks the loaded scenes into nested JSON for a dump, and finds a named object's centre on
 * screen. Build makes the frame and scene entries and hands each root to DumpObject, which calls
 * itself for the children; WriteFile saves the result as indented text. FindTarget uses the same
 * screen rectangles as the dump, so a position read from a dump matches the one it returns, up to
 * rounding.
 */
#include "Engine/UI/TreeDump.h"

#include <cmath>

#include "Engine/Core/Console.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/Files.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Layout.h"

namespace Engine::UI {

namespace {
// Two decimals, worked in double: 12.346 becomes 1234.6, rounds to 1235 and gives 12.35.
double Round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
}  // namespace

Json TreeDump::DumpObject(Object& o) {
    Json j = Json::object();
    j["name"] = o.Name();
    j["active"] = o.ActiveSelf();
    j["visible"] = o.ActiveInHierarchy();
    if (auto r = Layout::ScreenRect(o))
        j["rect"] = Json{{"x", Round2(r->x)}, {"y", Round2(r->y)}, {"w", Round2(r->width)}, {"h", Round2(r->height)}};
    else
        j["rect"] = nullptr;
    j["alpha"] = Round2(CanvasGroup::Combined(o).alpha);
    Json comps = Json::array();
    for (const auto& c : o.Components()) {
        if (!c || c->IsDestroyed()) continue;
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        // The component writes into the same JSON object that holds "type" and "enabled", so its
        // own fields must use other names.
        c->WriteDumpFields(cj);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (const auto& child : o.Children())
        if (child && !child->IsDestroyed()) children.push_back(DumpObject(*child));
    j["children"] = std::move(children);
    return j;
}

Json TreeDump::Build() {
    Json j = Json::object();
    j["frame"] = Time::FrameCount();
    // Rounded to milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235.
    j["time"] = std::round(Time::TimeSinceStart() * 1000.0) / 1000.0;
    j["screen"] = Json{{"width", Screen::Width()}, {"height", Screen::Height()}};
    Json scenes = Json::array();
    auto loaded = SceneManager::LoadedScenes();
    Scene* active = loaded.empty() ? nullptr : SceneManager::GetActiveScene();
    for (Scene* s : loaded) {
        Json sj = Json::object();
        sj["name"] = s->Name();
        sj["active"] = s == active;
        Json objs = Json::array();
        for (const auto& root : s->RootObjects())
            if (root && !root->IsDestroyed()) objs.push_back(DumpObject(*root));
        sj["objects"] = std::move(objs);
        scenes.push_back(std::move(sj));
    }
    j["scenes"] = std::move(scenes);
    return j;
}

bool TreeDump::WriteFile(const std::string& file) {
    std::string text = Build().dump(2) + "\n";
    if (!Files::WriteText(file, text)) {
        Console::Error("Dump failed: " + file);
        return false;
    }
    return true;
}

std::optional<Vector2> TreeDump::FindTarget(const std::string& name) {
    std::optional<Vector2> found;
    Object::VisitLoaded(false, [&](const Object& co) {
        if (co.Name() != name) return true;
        auto& o = const_cast<Object&>(co);
        if (auto r = Layout::ScreenRect(o)) {
            found = Vector2{r->x + r->width / 2, r->y + r->height / 2};
            return false;
        }
        // An object of the right name without a screen rectangle is passed over, so a later one of
        // that name can still be found. Returning false above ends the visit at the first match;
        // with x 100 and width 50 its centre is at x 125.
        return true;
    });
    return found;
}

}  // namespace Engine::UI
