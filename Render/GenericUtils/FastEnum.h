#pragma once
// Enum values by name with one cached name table per enum type (see EnumTable.h for how an enum
// provides its names). Names are compared ordinally; the given name is never case-converted.
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Render/GenericUtils/EParseCase.h"
#include "Render/GenericUtils/EnumTable.h"
#include "Render/GenericUtils/ParseCaseExtension.h"
#include "Render/Utils/StringExtension.h"

namespace Render {

template <typename T>
class FastEnum {
    static_assert(std::is_enum_v<T>, "Type must be enum.");

public:
    static const FastEnum& Singleton() {
        static const FastEnum instance;
        return instance;
    }

    // Tries the exact, lower-case and upper-case names in that order, each when `parseCase`
    // includes it. On no match `result` is the value 0.
    static bool TryParse(std::string_view name, T& result, EParseCase parseCase = EParseCase::All) {
        if (ParseCaseExtension::Include(parseCase, EParseCase::Matched) && TryParseByCaseNone(name, result)) return true;
        if (ParseCaseExtension::Include(parseCase, EParseCase::Lower) && TryParseByCaseLower(name, result)) return true;
        if (ParseCaseExtension::Include(parseCase, EParseCase::Upper) && TryParseByCaseUpper(name, result)) return true;
        result = static_cast<T>(0);
        return false;
    }

    // As TryParse; throws std::invalid_argument "Parse {name} to {type} failed" on no match.
    static T Parse(std::string_view name, EParseCase parseCase = EParseCase::All) {
        T result{};
        if (!TryParse(name, result, parseCase))
            throw std::invalid_argument(fmt::format("Parse {0} to {1} failed", name, Singleton()._typeName));
        return result;
    }

    static bool TryParseByCaseNone(std::string_view name, T& result) { return Lookup(Singleton()._names, name, result); }
    static bool TryParseByCaseLower(std::string_view name, T& result) {
        return Lookup(Singleton()._lowerNames, name, result);
    }
    static bool TryParseByCaseUpper(std::string_view name, T& result) {
        return Lookup(Singleton()._upperNames, name, result);
    }

    static std::vector<T> GetValues() { return Singleton()._values; }
    static std::vector<std::string> GetNames() { return Singleton()._names; }

private:
    FastEnum() {
        auto table = FastEnumTable(T{});
        _typeName = std::move(table.typeName);
        for (auto& [value, name] : table.entries) {
            _values.push_back(value);
            _lowerNames.push_back(StringExtension::ToLower(name, 0));
            _upperNames.push_back(StringExtension::ToUpper(name, 0));
            _names.push_back(std::move(name));
        }
    }

    static bool Lookup(const std::vector<std::string>& names, std::string_view name, T& result) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                result = Singleton()._values[i];
                return true;
            }
        }
        return false;
    }

    std::vector<T> _values;
    std::vector<std::string> _lowerNames;
    std::vector<std::string> _upperNames;
    std::vector<std::string> _names;
    std::string _typeName;
};

}  // namespace Render
