/*
 * Turns prop declarations and outside parameters into resolved props. Each declared prop takes its
 * parameter or else its default, has a text value evaluated as a template, and is stored twice:
 * untranslated in props, translated in the returned object. Since props grows during the loop, a
 * template is evaluated against the declarations handled before it. The entries of tConfig are
 * applied last, on the returned object alone.
 */
#include <stdexcept>

#include "Render/Models/I18n.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/Number.h"

namespace Render {
namespace {

using Engine::Json;

std::string TextOf(const Json& v, const std::string& name) {
    if (v.is_object() || v.is_array()) throw std::runtime_error("The value of prop " + name + " cannot be read as text.");
    return JSON::ToText(v);
}

Json FromOpt(const OptStr& s) { return s ? Json(*s) : Json(); }

// Lets callers leave a value as it stands when the table has no entry under exactly this key.
bool HasEntry(const List<I18nConfig>& t, const std::string& key) {
    if (!t) return false;
    for (const I18nConfig& e : *t) {
        if (e.key && *e.key == key) return true;
    }
    return false;
}

}  // namespace

JsonMap ZoSceneHelper::SetProps(const JsonMap& propsIn, const Map<Prop>& propsConfig, const JsonMap& parameters,
                                const List<I18nConfig>& tConfig) {
    if (!propsConfig) return nullptr;
    // A given propsIn is shared, not copied: the untranslated values written below reach the
    // caller through it.
    JsonMap props = propsIn ? propsIn : MakeJsonMap();
    if (!props->is_object()) *props = Json::object();
    JsonMap result = MakeJsonMap();
    Json& out = *result;

    for (const auto& [name, declared] : *propsConfig) {
        const Prop decl = declared.DeepClone();
        Json value = decl.defaultValue;
        bool fromOutside = false;
        if (parameters && parameters->is_object()) {
            auto it = parameters->find(name);
            // A parameter that is present wins even when its value is null, and it switches off
            // the declaration's translation.
            if (it != parameters->end()) {
                value = *it;
                fromOutside = true;
            }
        }
        if (value.is_string()) value = TypeString::Stringlize(value.get<std::string>(), props.get());
        const bool translate = decl.t && !decl.t->empty() && !fromOutside;
        const std::string type = decl.type.value_or("");

        if (type == "options") {
            // The value is an index into the list: with {a, b, c}, "1" gives b and the translation
            // key "list.1", while 3 or -1 gives an empty text.
            int index = Number::FromString(TextOf(value, name));
            if (!decl.list || index < 0 || index >= static_cast<int>(decl.list->size())) {
                value = "";
                out[name] = "";
            } else {
                value = (*decl.list)[static_cast<std::size_t>(index)];
                out[name] = value;
                std::string key = "list." + std::to_string(index);
                if (translate && HasEntry(decl.t, key)) out[name] = FromOpt(I18n::Trans(key, decl.t, TextOf(value, name)));
            }
        } else if (type == "array") {
            out[name] = value;
            // The translations go into out alone, so value keeps the plain items for props.
            if (translate && value.is_array()) {
                for (std::size_t i = 0; i < value.size(); ++i) {
                    std::string key = "default." + std::to_string(i);
                    if (HasEntry(decl.t, key)) out[name][i] = FromOpt(I18n::Trans(key, decl.t, TextOf(value[i], name)));
                }
            }
        } else {
            out[name] = value;
            if (translate && HasEntry(decl.t, "default")) {
                out[name] = FromOpt(I18n::Trans("default", decl.t, TextOf(value, name)));
            }
        }
        (*props)[name] = std::move(value);
    }

    if (tConfig) {
        for (const I18nConfig& e : *tConfig) {
            std::string path = e.key.value_or("");
            // "params.menu.title" becomes "menu.title", and a bare "params" becomes blank and is
            // skipped.
            if (path.rfind("params", 0) == 0) {
                path.erase(0, 6);
                if (!path.empty() && path[0] == '.') path.erase(0, 1);
            }
            if (IsBlank(path)) continue;
            std::size_t dot = path.find('.');
            if (dot != std::string::npos) {
                std::string first = path.substr(0, dot);
                std::string rest = path.substr(dot + 1);
                // A nested path translates what exists and is skipped otherwise; a single name
                // below may add a new prop, starting from empty text.
                auto it = out.find(first);
                if (it == out.end()) continue;
                if (Json* current = JSON::Select(*it, rest)) {
                    JSON::Set(*it, rest, FromOpt(I18n::Trans(e.key, tConfig, TextOf(*current, path))));
                }
            } else {
                auto it = out.find(path);
                std::string current = it == out.end() ? std::string() : TextOf(*it, path);
                out[path] = FromOpt(I18n::Trans(e.key, tConfig, current));
            }
        }
    }
    return result;
}

}  // namespace Render
