/*
 * Cuts the scheme off a URL, takes the host out of what remains, and judges addresses and
 * redirects by those two alone; any other scheme gives no host and fails both checks.
 */
#include "Engine/Net/UrlRule.h"

#include <optional>

#include "Engine/Core/Ascii.h"

namespace Engine::Net {
namespace {

// What follows "scheme://", or none when the URL is neither http nor https.
std::optional<std::string_view> AfterScheme(std::string_view url, bool* https = nullptr) {
    if (Ascii::StartsWithIgnoringCase(url, "https://")) {
        if (https) *https = true;
        return url.substr(8);
    }
    if (Ascii::StartsWithIgnoringCase(url, "http://")) {
        if (https) *https = false;
        return url.substr(7);
    }
    return std::nullopt;
}

}  // namespace

std::string UrlHost(std::string_view url) {
    auto rest = AfterScheme(url);
    if (!rest) return {};
    std::string_view authority = rest->substr(0, rest->find_first_of("/?#"));
    // What stands before the last '@' is user info, so localhost@other yields other and does not
    // pass as loopback.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        auto close = authority.find(']');
        return close == std::string_view::npos ? std::string() : Ascii::Lower(authority.substr(0, close + 1));
    }
    // The port goes too: LOCALHOST:8080 becomes localhost.
    return Ascii::Lower(authority.substr(0, authority.find(':')));
}

bool IsSecureOrLoopback(std::string_view url) {
    bool https = false;
    if (!AfterScheme(url, &https)) return false;
    const std::string host = UrlHost(url);
    if (https) return !host.empty();
    // These are whole-string matches, so localhost.other fails; they rely on UrlHost having
    // lower-cased the host and dropped its port.
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

bool MayRedirect(std::string_view from, std::string_view to) {
    bool fromHttps = false, toHttps = false;
    if (!AfterScheme(from, &fromHttps) || !AfterScheme(to, &toHttps)) return false;
    return IsSecureOrLoopback(to) && (!fromHttps || toHttps);
}

}  // namespace Engine::Net
