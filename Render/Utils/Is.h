#pragma once
#include <string_view>

namespace Render {

struct Is {
    // Without `useTryCatch`: the trimmed text has a length divisible by 4 and only Base64 letters
    // followed by at most three "="; with it: the text decodes as Base64.
    static bool IsBase64String(std::string_view base64, bool useTryCatch = false);
};

}  // namespace Render
