#include "Render/Structs/FieldTable.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Invariant.h"

namespace Render {

GameDataError::GameDataError(std::string path, std::string problem)
    : std::runtime_error("game data" + (path.empty() ? std::string() : " at " + path) + ": " + problem),
      path_(std::move(path)),
      problem_(std::move(problem)) {}

GameDataError GameDataError::Within(std::string_view segment) const {
    std::string path(segment);
    if (!path_.empty()) {
        if (path_.front() != '[') path += '.';
        path += path_;
    }
    return GameDataError(std::move(path), problem_);
}

using Engine::Ascii::EqualsIgnoringCase;
using Engine::Ascii::Trim;

bool IsBlank(std::string_view text) { return Engine::Ascii::IsBlank(text); }
bool IsBlank(const OptStr& text) { return !text || IsBlank(std::string_view(*text)); }

bool FlagOrTrue(const OptStr& text) {
    if (!text) return true;
    return EqualsIgnoringCase(Trim(*text), "true");
}

namespace Fields {

void CheckDepth(const Engine::Json& doc) {
    struct Frame {
        const Engine::Json* value;
        Engine::Json::const_iterator next;
        std::size_t index = 0;
        std::string segment;  // this value's key or "[n]" within its parent
    };
    std::vector<Frame> stack;
    if (doc.is_structured()) stack.push_back({&doc, doc.cbegin(), 0, {}});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.value->cend()) {
            stack.pop_back();
            continue;
        }
        const auto it = top.next++;
        const std::size_t index = top.index++;
        if (!it->is_structured()) continue;
        std::string segment = top.value->is_object() ? it.key() : "[" + std::to_string(index) + "]";
        if (static_cast<int>(stack.size()) >= kMaxDepth) {
            GameDataError error("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
            error = error.Within(segment);
            for (auto f = stack.rbegin(); f != stack.rend(); ++f)
                if (!f->segment.empty()) error = error.Within(f->segment);
            throw error;
        }
        stack.push_back({&*it, it->cbegin(), 0, std::move(segment)});
    }
}

// The invariant text of a scalar; none for null, objects and arrays.
std::optional<std::string> ScalarText(const Engine::Json& v) {
    switch (v.type()) {
        case Engine::Json::value_t::string: return v.get<std::string>();
        case Engine::Json::value_t::boolean: return Engine::Invariant::FormatBool(v.get<bool>());
        case Engine::Json::value_t::number_integer: return std::to_string(v.get<long long>());
        case Engine::Json::value_t::number_unsigned: return std::to_string(v.get<unsigned long long>());
        case Engine::Json::value_t::number_float: return Engine::Invariant::FormatDouble(v.get<double>());
        default: return std::nullopt;
    }
}

void ThrowMismatch(const char* expected, const Engine::Json& got) {
    throw GameDataError("", std::string("expected ") + expected + ", got " + got.type_name());
}

void Codec<OptStr>::Read(OptStr& out, const Engine::Json& v) {
    if (v.is_null()) {
        out = std::nullopt;
        return;
    }
    out = ScalarText(v);
    if (!out) ThrowMismatch("text", v);
}

Engine::Json Codec<OptStr>::Write(const OptStr& v) { return v ? Engine::Json(*v) : Engine::Json(); }

void Codec<std::string>::Read(std::string& out, const Engine::Json& v) {
    OptStr text;
    Codec<OptStr>::Read(text, v);
    out = text.value_or(std::string());
}

void Codec<int>::Read(int& out, const Engine::Json& v) {
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    double d = 0;
    switch (v.type()) {
        case Engine::Json::value_t::null: out = 0; return;
        case Engine::Json::value_t::boolean: out = v.get<bool>() ? 1 : 0; return;
        case Engine::Json::value_t::number_integer:
        case Engine::Json::value_t::number_unsigned:
        case Engine::Json::value_t::number_float: d = std::nearbyint(v.get<double>()); break;
        case Engine::Json::value_t::string: {
            auto parsed = Engine::Invariant::ParseInt(v.get<std::string>());
            if (!parsed) throw GameDataError("", "expected an integer, got the text \"" + v.get<std::string>() + "\"");
            d = static_cast<double>(*parsed);
            break;
        }
        default: ThrowMismatch("an integer", v);
    }
    if (!(d >= lo && d <= hi)) throw GameDataError("", "integer out of range: " + v.dump());
    out = static_cast<int>(d);
}

void Codec<double>::Read(double& out, const Engine::Json& v) {
    switch (v.type()) {
        case Engine::Json::value_t::null: out = 0; return;
        case Engine::Json::value_t::boolean: out = v.get<bool>() ? 1 : 0; return;
        case Engine::Json::value_t::number_integer:
        case Engine::Json::value_t::number_unsigned:
        case Engine::Json::value_t::number_float: out = v.get<double>(); return;
        case Engine::Json::value_t::string: {
            auto parsed = Engine::Invariant::ParseDouble(v.get<std::string>());
            if (!parsed) throw GameDataError("", "expected a number, got the text \"" + v.get<std::string>() + "\"");
            out = *parsed;
            return;
        }
        default: ThrowMismatch("a number", v);
    }
}

void Codec<bool>::Read(bool& out, const Engine::Json& v) {
    switch (v.type()) {
        case Engine::Json::value_t::null: out = false; return;
        case Engine::Json::value_t::boolean: out = v.get<bool>(); return;
        case Engine::Json::value_t::number_integer:
        case Engine::Json::value_t::number_unsigned:
        case Engine::Json::value_t::number_float: out = v.get<double>() != 0; return;
        case Engine::Json::value_t::string: {
            std::string_view s = Trim(v.get_ref<const std::string&>());
            if (EqualsIgnoringCase(s, "true")) out = true;
            else if (EqualsIgnoringCase(s, "false")) out = false;
            else throw GameDataError("", "expected a flag, got the text \"" + v.get<std::string>() + "\"");
            return;
        }
        default: ThrowMismatch("a flag", v);
    }
}

void Codec<JsonMap>::Read(JsonMap& out, const Engine::Json& v) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_object()) ThrowMismatch("a map", v);
    out = MakeJsonMap(v);
}

void ObjectListCodec::Read(List<Engine::Json>& out, const Engine::Json& v) {
    if (v.is_null()) {
        out = nullptr;
        return;
    }
    if (!v.is_array()) ThrowMismatch("a list", v);
    auto list = MakeList<Engine::Json>();
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_object()) {
            try {
                ThrowMismatch("an object", v[i]);
            } catch (const GameDataError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
        list->push_back(v[i]);
    }
    out = std::move(list);
}

Engine::Json ObjectListCodec::Write(const List<Engine::Json>& v) {
    if (!v) return nullptr;
    Engine::Json out = Engine::Json::array();
    for (const auto& row : *v) out.push_back(row);
    return out;
}

}  // namespace Fields
}  // namespace Render
