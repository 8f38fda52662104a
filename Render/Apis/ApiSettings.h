#pragma once
// The platform API settings of content/settings.json, section "Apis": the default endpoint, the
// five fallback endpoints, the retry bound and the client tag. Read once, at first use; endpoints
// must be https URLs, or plain http to a loopback host (an endpoint that is not is left out, with
// an error line).
#include <string>
#include <vector>

#include "Engine/Core/Json.h"

namespace Render::Apis {

struct ApiSettings {
    static constexpr int kDefaultRetryBound = 3;
    static constexpr int kMaxRetryBound = 100;

    std::string defaultGraphqlUrl;
    std::vector<std::string> urls;
    int retryBound = kDefaultRetryBound;  // re-sends of one failed request at most
    std::string clientTag;

    // The "Apis" section of a settings document.
    static ApiSettings FromJson(const Engine::Json& settings);
    // The endpoint `key` of section `section`, "" when missing or refused.
    static std::string Endpoint(const Engine::Json& settings, const std::string& section, const std::string& key);
    // The settings of the current content folder, read at the first call.
    static const ApiSettings& Current();
    // Read again at the next Current() (tests).
    static void Reset();
};

}  // namespace Render::Apis
