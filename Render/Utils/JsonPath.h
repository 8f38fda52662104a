#pragma once
// Parsed JSON paths: member names, array indexes and equality filters, selected over a tree.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Core/Json.h"

namespace Render {

class JsonPath {
public:
    // One test of a filter: the member reached by `field` (names from the element down) equals
    // `literal` (an integer, a text or null) in type and value.
    struct FieldTest {
        std::vector<std::string> field;
        Engine::Json literal;
    };
    using Tests = std::vector<FieldTest>;

    // None when the text is not a path of the supported form.
    static std::optional<JsonPath> Parse(std::string_view path);

    // Every value the path reaches, in document order.
    std::vector<const Engine::Json*> Select(const Engine::Json& root) const;
    std::vector<Engine::Json*> Select(Engine::Json& root) const;

    // True when `element` passes every test (and there is at least one).
    static bool Matches(const Engine::Json& element, const Tests& tests);

private:
    struct Index {
        std::size_t value;
    };
    using Segment = std::variant<std::string, Index, Tests>;

    template <typename J>
    std::vector<J*> SelectImpl(J& root) const;

    std::vector<Segment> segments_;
};

}  // namespace Render
