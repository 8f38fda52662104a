/*
 * Ties the component names used in scene files to their classes and fills the components' fields
 * from JSON. A type with fields to set gets a reader function; the others are registered by name
 * alone. References between objects are stored as strings and resolved through the read context.
 * The names and keys belong to the scene file format, so a rename here needs the same rename in
 * the scene files.
 */
#include "Host/HostComponents.h"

#include "Engine/Scene/ComponentRegistry.h"
#include "Engine/Scene/Object.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Label.h"
#include "Host/EmptyScene.h"
#include "Host/RenderScene.h"
#include "Engine/UI/RawImage.h"
#include "Render/View/LoadingView/LoadingCycle.h"
#include "Render/View/LoadingView/PopupLoading.h"
#include "Render/View/Popup/Popup.h"
#include "Render/View/Popup/PopupSigninSignup.h"

namespace Render {

namespace {

// Gives an empty Ref when the key is missing or not a string, the object is unknown, or it has no
// T. The readers below assign the result as it is, so a missing key also empties the field.
template <class T>
Engine::Ref<T> ComponentAt(const Engine::Json& j, const char* key, const Engine::SceneReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return {};
    Engine::Object* o = ctx.FindObject(it->get<std::string>());
    return o ? Engine::Ref<T>(o->GetComponent<T>()) : Engine::Ref<T>();
}

void ReadText(const Engine::Json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}

// Leaves `out` alone on a missing or non-numeric value, so the class's own default stays; a whole
// number such as 2 is accepted too.
void ReadFloat(const Engine::Json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = it->get<float>();
}

}  // namespace

// Has to run before a scene with these names is read; RunPlayerProgram calls it from its install
// step.
void RegisterHostComponents() {
    using Engine::ComponentRegistry;
    using Engine::Json;
    using Engine::SceneReadContext;
    ComponentRegistry::Register<RenderScene>("RenderScene", [](RenderScene& c, const Json& j, const SceneReadContext& ctx) {
        // Text settings here are defaults; settings.json wins when the component wakes.
        ReadText(j, "version", c.version);
        ReadText(j, "updatedAt", c.updatedAt);
        ReadText(j, "buildTime", c.buildTime);
        ReadText(j, "platform", c.platform);
        c.loading = ComponentAt<Engine::UI::Canvas>(j, "loading", ctx);
        c.loadingBar = ComponentAt<Engine::UI::Image>(j, "loadingBar", ctx);
        c.loadingText = ComponentAt<Engine::UI::Label>(j, "loadingText", ctx);
    });
    ComponentRegistry::Register<EmptyScene>("EmptyScene");
    ComponentRegistry::Register<LoadingCycle>("LoadingCycle", [](LoadingCycle& c, const Json& j, const SceneReadContext& ctx) {
        c.UImg_Mask = ComponentAt<Engine::UI::Image>(j, "UImg_Mask", ctx);
    });
    // The popup finds its controls by their names under its own object.
    ComponentRegistry::Register<PopupSigninSignup>("PopupSigninSignup");
    ComponentRegistry::Register<Popup>("Popup");
    ComponentRegistry::Register<PopupLoading>("PopupLoading", [](PopupLoading& c, const Json& j, const SceneReadContext& ctx) {
        c.Square1 = ComponentAt<Engine::UI::RawImage>(j, "Square1", ctx);
        c.Square2 = ComponentAt<Engine::UI::RawImage>(j, "Square2", ctx);
        c.Square3 = ComponentAt<Engine::UI::RawImage>(j, "Square3", ctx);
        ReadFloat(j, "repeatTime", c.repeatTime);
        ReadFloat(j, "bounceTime", c.bounceTime);
        ReadFloat(j, "bounceWidth", c.bounceWidth);
    });
}

}  // namespace Render
