#pragma once
// The names of an enum's values, for FastEnum. C++ has no reflection: an enum gets its table
// from a function `FastEnumTable(E)` in its own namespace (found by argument-dependent lookup),
// written by hand or made together with the enum by KORV_FAST_ENUM:
//
//   KORV_FAST_ENUM(ELocaleType, int, Default, en, zh_TW)
//   KORV_FAST_ENUM(EFlags, std::uint8_t, None = 0, A = 1, B = 4)   // integer literals only
//
// KORV_FAST_ENUM works at namespace scope.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Render {

template <typename T>
struct EnumTable {
    std::string typeName;
    std::vector<std::pair<T, std::string>> entries;  // in declaration order

    // Reads the enumerator list as written in the enum ("A, B = 4, C"): values follow C++ rules
    // (one more than the previous, or the given integer literal). Throws std::invalid_argument
    // for any other initialiser.
    static EnumTable FromList(std::string_view typeName, std::string_view enumerators);
};

namespace EnumTableDetail {
// The enumerators of a list as (name, value).
std::vector<std::pair<std::string, long long>> ParseEnumerators(std::string_view list);
}  // namespace EnumTableDetail

template <typename T>
EnumTable<T> EnumTable<T>::FromList(std::string_view typeName, std::string_view enumerators) {
    EnumTable table;
    table.typeName = std::string(typeName);
    for (auto& [name, value] : EnumTableDetail::ParseEnumerators(enumerators))
        table.entries.emplace_back(static_cast<T>(value), std::move(name));
    return table;
}

}  // namespace Render

#define KORV_FAST_ENUM(Name, Underlying, ...)                                                   \
    enum class Name : Underlying { __VA_ARGS__ };                                               \
    inline ::Render::EnumTable<Name> FastEnumTable(Name) {                                      \
        return ::Render::EnumTable<Name>::FromList(#Name, #__VA_ARGS__);                        \
    }
