#pragma once
// One endpoint set of the platform's web services, as the server configuration gives it.
#include <string>

namespace AppScripts {

struct PlatfromDomain {
    std::string Name;
    std::string classifyDomain;
    std::string baseUrl;
    std::string adminUrl;
    std::string accountUrl;
    std::string storageBaseUrl;
    std::string cdnBaseUrl;
    std::string apiBaseUrl;
    std::string apiGraphQLUrl;
    std::string storageApiGraphQLUrl;
};

}  // namespace AppScripts
