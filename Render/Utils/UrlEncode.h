#pragma once
// Percent-encoding of a query value: every byte but the unreserved characters A-Z a-z 0-9 - _ . ~
// becomes "%XX" (upper-case hex).
#include <string>
#include <string_view>

namespace Render {

std::string UrlEncode(std::string_view text);

}  // namespace Render
