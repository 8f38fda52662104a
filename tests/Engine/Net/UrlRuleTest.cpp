/*
 * Pins down which URLs the client may use and which redirects it may follow. The first test feeds
 * single URLs to IsSecureOrLoopback; the second gives MayRedirect a source and a target, where a
 * step from https down to http is refused even for loopback. The checks are plain calls with no
 * shared state.
 */
#include "Engine/Net/UrlRule.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine::Net;

TEST(UrlRule, HttpsOrLoopbackHttp) {
    struct Case {
        const char* url;
        bool allowed;
        const char* why;
    };
    const Case cases[] = {
        {"https://cdn.korvanta.example/b.ab", true, "https"},
        {"HTTPS://cdn.korvanta.example", true, "scheme in any case"},
        {"http://127.0.0.1:8080/b.ab", true, "loopback"},
        {"http://localhost/b.ab", true, "loopback by name"},
        {"http://[::1]:9/b.ab", true, "loopback v6"},
        {"http://cdn.korvanta.example/b.ab", false, "plain http elsewhere"},
        {"http://127.0.0.1@evil.example/", false, "user part is not the host"},
        {"http://localhost.evil.example/", false, "a longer name"},
        {"https:///nohost", false, "no host"},
        {"ftp://127.0.0.1/b.ab", false, "another scheme"},
        {"", false, "empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSecureOrLoopback(c.url), c.allowed) << c.why;
}

TEST(UrlRule, RedirectsNeverLeaveHttps) {
    EXPECT_TRUE(MayRedirect("https://a.example/x", "https://b.example/y"));
    EXPECT_FALSE(MayRedirect("https://a.example/x", "http://127.0.0.1/y"));
    EXPECT_TRUE(MayRedirect("http://127.0.0.1/x", "https://b.example/y"));
    EXPECT_TRUE(MayRedirect("http://127.0.0.1/x", "http://localhost/y"));
    EXPECT_FALSE(MayRedirect("http://127.0.0.1/x", "http://b.example/y"));
    EXPECT_EQ(UrlHost("https://User@CDN.Example:443/p"), "cdn.example");
}

}  // namespace
