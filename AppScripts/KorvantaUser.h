#pragma once
// The signed-in user of the store front; made by the sign-in screen after each sign-in.
#include <string>

namespace AppScripts {

struct KorvantaUser {
    std::string UUID;
    float Balance = 0;
    std::string Language;
};

}  // namespace AppScripts
