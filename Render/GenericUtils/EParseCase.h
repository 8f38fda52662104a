#pragma once
// Which forms of an enum name a parse accepts.
#include <cstdint>

namespace Render {

enum class EParseCase : std::uint8_t {
    None = 0,
    Matched = 1,  // the exact name
    Lower = 2,    // the lower-case name
    Upper = 4,    // the upper-case name
    All = 7,
};

constexpr EParseCase operator|(EParseCase a, EParseCase b) {
    return static_cast<EParseCase>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr EParseCase operator&(EParseCase a, EParseCase b) {
    return static_cast<EParseCase>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}

}  // namespace Render
