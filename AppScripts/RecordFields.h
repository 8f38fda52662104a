#pragma once
// Field readers for platform records: a field that is absent or of another type reads as empty, zero
// or false; numbers are saturated to the field's type.
#include <string>

#include "Engine/Core/Json.h"
#include "Engine/Core/JsonNumber.h"

namespace AppScripts::RecordFields {

inline std::string Text(const Engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T = long long>
T Number(const Engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? Engine::NumberAs<T>(*it) : T{};
}

inline bool Flag(const Engine::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace AppScripts::RecordFields
