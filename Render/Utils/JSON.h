#pragma once
// Helpers over the JSON value tree: parse and indented write, lookup by path, typed getters that
// never fail, deep merge, and filtering of arrays by member equality.
//
// Paths: "" or "$" is the tree itself; "a.b", "$.a.b", "a[0].b", "[0].a"; a filter
// "[?(@.f==1 && @.g=='x' && @.h==null)]" keeps the elements whose members equal the literals
// (integers, quoted texts with backslash escapes, null; same type and value).
// A malformed path, a member name used on an array or an index used on an object select nothing.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Json.h"

namespace Render {

// A JSON tree argument that may be absent: a value, a pointer (null = absent) or an optional.
class JsonArg {
public:
    JsonArg(const Engine::Json& json) : ptr_(&json) {}
    JsonArg(const Engine::Json* json) : ptr_(json) {}
    JsonArg(const std::optional<Engine::Json>& json) : ptr_(json ? &*json : nullptr) {}
    JsonArg(std::nullptr_t) : ptr_(nullptr) {}
    const Engine::Json* Ptr() const { return ptr_; }

private:
    const Engine::Json* ptr_;
};

struct JSON {
    using Json = Engine::Json;

    // Throws Json::parse_error on text that is not JSON.
    static Json Parse(std::string_view jsonString);
    // Indented with two spaces; invalid UTF-8 in texts is replaced, never thrown.
    static std::string Stringify(const Json& json);

    // The value at `path` (a copy), none when nothing is there. A path without "." and "[" is a
    // member name; otherwise a JSON path, tried again with numeric segments as indexes
    // ("a.0.b" as "a[0].b", "0.a" as "[0].a"). A filter matching several values gives the first.
    static std::optional<Json> Get(JsonArg o, std::string_view path);
    // The same lookup without a copy; nullptr when nothing is there. The pointer lives as long
    // as `o` is unchanged.
    static const Json* Select(const Json& o, std::string_view path);
    static Json* Select(Json& o, std::string_view path);
    static const Json* Select(const Json&& o, std::string_view path) = delete;

    // Replaces the value found at `path` (member names are selected as paths too); false and no
    // change when nothing is found there.
    static bool Set(Json& o, std::string_view path, Json value);

    // Typed getters: an absent tree, an absent value or a value of another type gives the empty
    // or zero result.
    static Json JArrayGet(JsonArg o, std::string_view path);
    static Json JObjectGet(JsonArg o, std::string_view path);
    // Integers as they are, decimals rounded half to even; 0 outside the 32-bit range or for NaN.
    static int IntGet(JsonArg o, std::string_view path);
    static float FloatGet(JsonArg o, std::string_view path);
    static bool BoolGet(JsonArg o, std::string_view path);

    static Json CloneDeep(const Json& json);

    // Merges object `source` into object `obj` (or array into array, as a union). A member in
    // both is merged when both are objects or both arrays, else replaced unless the source
    // value is null; array elements of `source` not deeply equal to one present are appended.
    static void Merge(Json& obj, const Json& source);

    // Copies of the elements of array `o` whose members equal every member of `conditions`:
    // an integer condition needs the same integer, a condition whose text is empty needs null,
    // any other condition needs a text equal to the condition's text. No conditions: no match.
    static Json Filter(JsonArg o, const Json& conditions);
    // The first element of Filter, or none.
    static std::optional<Json> Find(JsonArg o, const Json& conditions);

    // The text of a value: a text as it is, numbers in invariant form, "True"/"False", "" for
    // null, objects and arrays as indented JSON.
    static std::string ToText(const Json& value);
    // Same type and value, all the way down: 1 is neither 1.0 nor "1"; member order ignored.
    static bool DeepEquals(const Json& a, const Json& b);
};

}  // namespace Render
