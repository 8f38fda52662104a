/*
 * Four public overloads share one helper that decodes to code points, changes a clipped range and
 * encodes again.
 */
#include "Render/Utils/StringExtension.h"

#include <algorithm>
#include <climits>

#include "Tessaval/TextUtil.h"

namespace Render {
namespace {

std::string ChangeCase(std::string_view str, int index, int count, bool upper) {
    std::u32string cps = Tessaval::TextUtil::Decode(str);
    auto size = static_cast<long long>(cps.size());
    // A negative index becomes 0 without shortening count.
    long long from = std::clamp<long long>(index, 0, size);
    // The overloads without a count pass INT_MAX; adding it to from in long long can't overflow.
    // Index 1 and count 2 in "hello" give the range 1 to 3 and, in upper case, "hELlo".
    long long to = std::clamp<long long>(from + std::max(count, 0), from, size);
    for (long long i = from; i < to; ++i) {
        char32_t& c = cps[static_cast<std::size_t>(i)];
        c = upper ? Tessaval::TextUtil::ToUpper(c) : Tessaval::TextUtil::ToLower(c);
    }
    return Tessaval::TextUtil::Encode(cps);
}

}  // namespace

std::string StringExtension::ToUpper(std::string_view str, int index) { return ChangeCase(str, index, INT_MAX, true); }
std::string StringExtension::ToLower(std::string_view str, int index) { return ChangeCase(str, index, INT_MAX, false); }
std::string StringExtension::ToUpper(std::string_view str, int index, int count) {
    return ChangeCase(str, index, count, true);
}
std::string StringExtension::ToLower(std::string_view str, int index, int count) {
    return ChangeCase(str, index, count, false);
}

}  // namespace Render
