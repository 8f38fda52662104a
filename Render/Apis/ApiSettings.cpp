/*
 * Turns the settings document into an ApiSettings and keeps one copy for the whole program.
 * Current() loads and parses at the first call and then returns the stored value until Reset()
 * drops it. Values that are missing or of the wrong type fall back to defaults, and each endpoint
 * passes through the same check before it is stored.
 */
#include "Render/Apis/ApiSettings.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "Render/Apis/GraphqlTransport.h"
#include "Render/App/HostSettings.h"
#include "Render/Utils/LogLog.h"

namespace Render::Apis {
namespace {

std::optional<ApiSettings>& Cached() {
    static std::optional<ApiSettings> settings;
    return settings;
}

// The URL when it may be used as an endpoint, else "" and an error line.
std::string CheckedEndpoint(const Engine::Json& value, const std::string& where) {
    if (!value.is_string()) return {};
    const std::string url = value.get<std::string>();
    // An empty URL means "not set" and gives no error line.
    if (url.empty() || IsAllowedEndpoint(url)) return url;
    LogLog::Error("Endpoint refused (https only, plain http for loopback hosts): " + where);
    return {};
}

}  // namespace

std::string ApiSettings::Endpoint(const Engine::Json& settings, const std::string& section, const std::string& key) {
    auto s = settings.find(section);
    if (s == settings.end() || !s->is_object()) return {};
    auto v = s->find(key);
    return v == s->end() ? std::string() : CheckedEndpoint(*v, section + "." + key);
}

// For retryBound, 250 becomes 100 and -3 becomes 0, while 2.5 or "5" is no integer and leaves the
// default of 3.
ApiSettings ApiSettings::FromJson(const Engine::Json& settings) {
    ApiSettings out;
    out.defaultGraphqlUrl = Endpoint(settings, "Apis", "defaultGraphqlUrl");
    out.clientTag = HostSettings::Text(settings, "Apis", "clientTag", "");
    auto s = settings.find("Apis");
    if (s == settings.end() || !s->is_object()) return out;
    if (auto urls = s->find("urls"); urls != s->end() && urls->is_array()) {
        for (std::size_t i = 0; i < urls->size(); ++i) {
            std::string url = CheckedEndpoint((*urls)[i], "Apis.urls[" + std::to_string(i) + "]");
            // Left-out entries close the gap, so a position in `urls` can differ from the one in
            // the file; the error line names the file's index.
            if (!url.empty()) out.urls.push_back(std::move(url));
        }
    }
    // A negative bound counts as 0; a huge one is capped.
    if (auto bound = s->find("retryBound"); bound != s->end() && bound->is_number_integer())
        out.retryBound = bound->is_number_unsigned()
                             ? static_cast<int>(std::min<std::uint64_t>(bound->get<std::uint64_t>(), kMaxRetryBound))
                             : 0;
    return out;
}

const ApiSettings& ApiSettings::Current() {
    auto& cached = Cached();
    if (!cached) cached = FromJson(HostSettings::Load());
    return *cached;
}

// Ends the life of the object that Current() returned, so a reference to it must not be kept
// across this call.
void ApiSettings::Reset() { Cached().reset(); }

}  // namespace Render::Apis
