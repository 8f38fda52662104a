/*
 * Converts the run that Number::FirstIntegerRun finds, so "id 42x" gives 42 and
 * "9223372036854775808" gives 0.
 */
#include "Render/Utils/Long.h"

#include <charconv>

#include "Render/Utils/Number.h"

namespace Render {

std::int64_t Long::FromString(std::string_view str) {
    auto run = Number::FirstIntegerRun(str);
    std::int64_t value = 0;
    auto res = std::from_chars(run.data(), run.data() + run.size(), value);
    return res.ec == std::errc() ? value : 0;
}

}  // namespace Render
