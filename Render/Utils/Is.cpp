#include "Render/Utils/Is.h"

#include "Engine/Core/Ascii.h"
#include "Render/Utils/Base64.h"

namespace Render {
namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

bool Is::IsBase64String(std::string_view base64, bool useTryCatch) {
    if (useTryCatch) return Base64::Decode(base64).has_value();
    base64 = Engine::Ascii::Trim(base64);
    if (base64.size() % 4 != 0) return false;
    std::size_t i = 0;
    while (i < base64.size() && IsBase64Letter(base64[i])) ++i;
    std::size_t pads = base64.size() - i;
    if (pads > 3) return false;
    for (; i < base64.size(); ++i)
        if (base64[i] != '=') return false;
    return true;
}

}  // namespace Render
