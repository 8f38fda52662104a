#pragma once
// The endpoint sets the store front keeps from the server configuration (refilled at each load).
#include <string>

#include "AppScripts/PlatfromDomain.h"

namespace AppScripts {

struct EnvUrls {
    std::string EnvName;
    PlatfromDomain Platform;
    PlatfromDomain Quillspire;
    PlatfromDomain Pay;
    PlatfromDomain Account;
};

}  // namespace AppScripts
