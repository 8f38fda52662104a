#include "Render/Models/TypeString.h"

namespace Render {

std::string TypeString::Stringlize(const std::string& str, const Engine::Json* /*parameters*/,
                                   bool /*needTranslate*/, bool /*arrayFlagAndEscape*/) {
    if (str.empty()) return str;
    if (str[0] == '#') return str.substr(1);
    return str;
}

}  // namespace Render
