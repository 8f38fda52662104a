#pragma once
// UTF-8 text as code points and back; invalid bytes read as U+FFFD.
#include <cstddef>
#include <string>
#include <string_view>

#include "Tessaval/TextUtil.h"

namespace Render {

struct Utf8 {
    static std::u32string Decode(std::string_view text) { return Tessaval::TextUtil::Decode(text); }
    static std::string Encode(std::u32string_view codePoints) { return Tessaval::TextUtil::Encode(codePoints); }
    // Length in code points.
    static std::size_t Length(std::string_view text) { return Tessaval::TextUtil::Length(text); }
};

}  // namespace Render
