#include "Render/Utils/JSON.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>

#include "Engine/Core/Invariant.h"
#include "Render/Utils/JsonPath.h"

namespace Render {
namespace {

using Json = Engine::Json;

bool IsPlainKey(std::string_view path) {
    return !path.empty() && path.find('.') == std::string_view::npos && path.find('[') == std::string_view::npos;
}

// "a.0.b" -> "a[0].b", then "0.a" -> "[0].a".
std::string IndexRewrite(std::string_view path) {
    std::string out;
    out.reserve(path.size() + 4);
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '.' && i + 1 < path.size() && std::isdigit(static_cast<unsigned char>(path[i + 1]))) {
            std::size_t j = i + 1;
            while (j < path.size() && std::isdigit(static_cast<unsigned char>(path[j]))) ++j;
            out += '[';
            out.append(path.substr(i + 1, j - i - 1));
            out += ']';
            i = j - 1;
        } else {
            out += path[i];
        }
    }
    std::size_t d = 0;
    while (d < out.size() && std::isdigit(static_cast<unsigned char>(out[d]))) ++d;
    if (d > 0 && d < out.size() && out[d] == '.') out = "[" + out.substr(0, d) + "]" + out.substr(d);
    return out;
}

template <typename J>
J* SelectFirst(J& o, std::string_view path) {
    auto path1 = JsonPath::Parse(path);
    if (path1) {
        auto found = path1->Select(o);
        if (!found.empty()) return found.front();
    }
    auto path2 = JsonPath::Parse(IndexRewrite(path));
    if (!path2) return nullptr;
    auto found = path2->Select(o);
    return found.empty() ? nullptr : found.front();
}

template <typename J>
J* Lookup(J& o, std::string_view path) {
    if (IsPlainKey(path)) {
        if (!o.is_object()) return nullptr;
        auto it = o.find(std::string(path));
        return it == o.end() ? nullptr : &*it;
    }
    return SelectFirst(o, path);
}

const Json* LookupArg(JsonArg o, std::string_view path) {
    return o.Ptr() ? Lookup(*o.Ptr(), path) : nullptr;
}

// Half to even; none for NaN, infinities and values outside the 32-bit range.
std::optional<int> RoundToInt(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    double f = std::floor(d);
    double diff = d - f;
    double r = diff > 0.5 ? f + 1 : diff < 0.5 ? f : (std::fmod(f, 2.0) == 0 ? f : f + 1);
    if (r < static_cast<double>(INT_MIN) || r > static_cast<double>(INT_MAX)) return std::nullopt;
    return static_cast<int>(r);
}

float ToFloat(double d) {
    if (std::isfinite(d) && std::fabs(d) > static_cast<double>(FLT_MAX)) return d > 0 ? HUGE_VALF : -HUGE_VALF;
    return static_cast<float>(d);
}

void MergeArrays(Json& target, const Json& source) {
    for (const auto& item : source) {
        bool present = false;
        for (const auto& existing : target)
            if (JSON::DeepEquals(existing, item)) {
                present = true;
                break;
            }
        if (!present) target.push_back(item);
    }
}

}  // namespace

Json JSON::Parse(std::string_view jsonString) { return Json::parse(jsonString); }

std::string JSON::Stringify(const Json& json) {
    return json.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> JSON::Get(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    if (!found) return std::nullopt;
    return *found;
}

const Json* JSON::Select(const Json& o, std::string_view path) { return Lookup(o, path); }
Json* JSON::Select(Json& o, std::string_view path) { return Lookup(o, path); }

bool JSON::Set(Json& o, std::string_view path, Json value) {
    Json* target = SelectFirst(o, path);
    if (!target) return false;
    *target = std::move(value);
    return true;
}

Json JSON::JArrayGet(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    return found && found->is_array() ? *found : Json::array();
}

Json JSON::JObjectGet(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    return found && found->is_object() ? *found : Json::object();
}

int JSON::IntGet(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    if (!found) return 0;
    if (found->is_number_unsigned()) {
        auto v = found->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(v) : 0;
    }
    if (found->is_number_integer()) {
        auto v = found->get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
    }
    if (found->is_number_float()) return RoundToInt(found->get<double>()).value_or(0);
    return 0;
}

float JSON::FloatGet(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    if (!found) return 0;
    if (found->is_number_unsigned()) return static_cast<float>(found->get<std::uint64_t>());
    if (found->is_number_integer()) return static_cast<float>(found->get<std::int64_t>());
    if (found->is_number_float()) return ToFloat(found->get<double>());
    return 0;
}

bool JSON::BoolGet(JsonArg o, std::string_view path) {
    const Json* found = LookupArg(o, path);
    return found && found->is_boolean() && found->get<bool>();
}

Json JSON::CloneDeep(const Json& json) { return json; }

void JSON::Merge(Json& obj, const Json& source) {
    if (obj.is_array() && source.is_array()) {
        MergeArrays(obj, source);
        return;
    }
    if (!obj.is_object() || !source.is_object()) return;
    for (const auto& [key, value] : source.items()) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            obj[key] = value;
        } else if ((it->is_object() && value.is_object()) || (it->is_array() && value.is_array())) {
            Merge(*it, value);
        } else if (!value.is_null()) {
            *it = value;
        }
    }
}

Json JSON::Filter(JsonArg o, const Json& conditions) {
    Json result = Json::array();
    if (!o.Ptr() || !o.Ptr()->is_array() || !conditions.is_object()) return result;
    JsonPath::Tests tests;
    for (const auto& [name, value] : conditions.items()) {
        JsonPath::FieldTest test;
        test.field.push_back(name);
        if (value.is_number_integer()) {
            test.literal = value;
        } else {
            std::string text = ToText(value);
            test.literal = text.empty() ? Json(nullptr) : Json(std::move(text));
        }
        tests.push_back(std::move(test));
    }
    for (const auto& element : *o.Ptr())
        if (JsonPath::Matches(element, tests)) result.push_back(element);
    return result;
}

std::optional<Json> JSON::Find(JsonArg o, const Json& conditions) {
    Json matches = Filter(o, conditions);
    if (matches.empty()) return std::nullopt;
    return std::move(matches.front());
}

std::string JSON::ToText(const Json& value) {
    switch (value.type()) {
        case Json::value_t::string: return value.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
        case Json::value_t::number_float: return Engine::Invariant::FormatDouble(value.get<double>());
        case Json::value_t::boolean: return Engine::Invariant::FormatBool(value.get<bool>());
        case Json::value_t::object:
        case Json::value_t::array: return Stringify(value);
        default: return "";
    }
}

bool JSON::DeepEquals(const Json& a, const Json& b) {
    if (a.is_number_integer() && b.is_number_integer()) {
        // Signed and unsigned storage are one integer type.
        if (a.is_number_unsigned() != b.is_number_unsigned()) {
            const Json& s = a.is_number_unsigned() ? b : a;
            const Json& u = a.is_number_unsigned() ? a : b;
            auto sv = s.get<std::int64_t>();
            return sv >= 0 && static_cast<std::uint64_t>(sv) == u.get<std::uint64_t>();
        }
        return a == b;
    }
    if (a.type() != b.type()) return false;
    if (a.is_object()) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a.items()) {
            auto it = b.find(key);
            if (it == b.end() || !DeepEquals(value, *it)) return false;
        }
        return true;
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!DeepEquals(a[i], b[i])) return false;
        return true;
    }
    return a == b;
}

}  // namespace Render
