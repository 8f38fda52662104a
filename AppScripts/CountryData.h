#pragma once
// One country of the content network's country list.
#include <string>

namespace AppScripts {

struct CountryData {
    std::string name;
    std::string nativeName;
    std::string alpha2Code;
};

}  // namespace AppScripts
