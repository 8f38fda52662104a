/*
 * Reads a JSON document from the content folder and answers lookups on it, with an empty object or
 * a fallback in place of failures. The caller passes the result of Load on to the other functions;
 * ApplyAppSettings copies one member into App::env.
 */
#include "Render/App/HostSettings.h"

#include "Engine/Core/Console.h"
#include "Engine/IO/Files.h"
#include "Render/App/App.h"
#include "Render/Utils/LogLog.h"

namespace Render::HostSettings {

Engine::Json Load() {
    const std::string path = Engine::Files::Combine(Engine::Files::ContentPath(), "settings.json");
    auto text = Engine::Files::ReadText(path);
    if (!text) return Engine::Json::object();
    // With exceptions turned off a parse failure gives a discarded value, so both that and a valid
    // non-object such as [1] are caught below.
    auto json = Engine::Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Engine::Console::Error("Unreadable settings: " + path);
        return Engine::Json::object();
    }
    return json;
}

std::string Text(const Engine::Json& settings, const std::string& section, const std::string& key,
                 const std::string& fallback) {
    auto s = settings.find(section);
    if (s == settings.end() || !s->is_object()) return fallback;
    auto v = s->find(key);
    return v != s->end() && v->is_string() ? v->get<std::string>() : fallback;
}

void ApplyAppSettings(const Engine::Json& settings) {
    auto s = settings.find("App");
    if (s != settings.end() && s->is_object()) {
        auto env = s->find("env");
        if (env != s->end() && env->is_string()) App::env = env->get<std::string>();
        else if (env != s->end()) App::env.reset();
    }
    // The provider reads App::env at each call, so later changes to it are seen.
    LogLog::SetEnvProvider([] { return App::env.value_or(""); });
}

}  // namespace Render::HostSettings
