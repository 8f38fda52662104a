#pragma once
// Every failure of parsing or evaluating a formula.
#include <stdexcept>
#include <string>

namespace Tessaval {

class TessavalError : public std::runtime_error {
public:
    explicit TessavalError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Tessaval
