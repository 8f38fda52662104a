#pragma once
// UTF-8 text as code points.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Invalid or truncated sequences decode as U+FFFD, one per byte.
std::u32string Decode(std::string_view utf8);
std::string Encode(std::u32string_view text);
void Append(std::string& out, char32_t cp);
// Code points in the text.
std::size_t Length(std::string_view utf8);

}  // namespace Engine::Utf8
