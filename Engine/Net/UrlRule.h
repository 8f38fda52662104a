#pragma once
// The transport rule for addresses that reach the platform and its content network: https, or
// plain http only to a loopback host (127.0.0.1, ::1, localhost), where a local stand-in serves
// tests. Pure text checks, no state.
#include <string>
#include <string_view>

namespace Engine::Net {

// The lower-cased host of an absolute http(s) URL (brackets kept for IPv6); empty when none.
std::string UrlHost(std::string_view url);
// https with a host, or http to a loopback host.
bool IsSecureOrLoopback(std::string_view url);
// Whether a request that started at `from` may go on at `to`: `to` follows the rule, and an https
// start never continues over plain http.
bool MayRedirect(std::string_view from, std::string_view to);

}  // namespace Engine::Net
