#pragma once
// The platform API transport that both API clients share: a POST of {"query", "variables"} as
// indented JSON, the caller's headers then "Content-Type", "Accept" and the bearer token from the
// credential store, a 5 s time-out, completion tested every 33 ms, a bounded re-send of requests
// that fail with a status below 200 or above 400, and the reply test ("code" "0" or 0).
//
// Each client owns one GraphqlTransport (usually a static) and gives it its policy: how the
// endpoint is chosen, whether a failed request may be sent again, the retry bound, and an optional
// step before every attempt. Requests run on the main thread; several may be in flight at once.
// The transport must outlive the requests it sends.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"

namespace Render::Apis {

// A failed request: the message is the transport's error text or the reply's "errors[0].message".
class ApiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// https URLs, or plain http to a loopback host (127.0.0.1, ::1, localhost).
bool IsAllowedEndpoint(std::string_view url);

// A copy in which the values of credential members (token, access_token, refresh_token,
// refreshToken, idToken, password), at any depth, read "[redacted]".
Engine::Json RedactCredentials(const Engine::Json& json);

// The current UTC time as ISO 8601 with seven fraction digits and "Z".
std::string UtcNowIso8601();

class GraphqlTransport {
public:
    static constexpr double kTimeoutSeconds = 5;
    static constexpr double kPollMilliseconds = 33;
    // Larger replies fail unread; deeper nesting fails the reply test.
    static constexpr std::uint64_t kMaxReplyBytes = 16ull << 20;
    static constexpr int kMaxReplyDepth = 512;

    struct Policy {
        // The endpoint for a request when none is in use.
        std::function<std::string()> pickOneGraphqlUrl;
        // Whether a request that failed with a status below 200 or above 400 may be sent again.
        std::function<bool()> mayResend;
        // Re-sends of one request at most.
        std::function<int()> retryBound;
        // Runs before every attempt (a token renewal); an error it raises fails the request unsent.
        std::function<Engine::Task<void>()> beforeAttempt;
    };

    // One attempt's outcome, before the reply test.
    struct Attempt {
        bool transportError = false;  // connection or protocol error
        long status = 0;              // 0 when no response arrived
        std::string error;            // the transport's error text
        std::string text;             // the response body
        bool Resendable() const { return transportError && (status < 200 || status > 400); }
    };

    struct SendOptions {
        bool withToken = true;   // "Authorization: Bearer <token>" when a token is stored
        bool logPost = true;     // the console line "POST <url>"
    };

    explicit GraphqlTransport(Policy policy);

    // The endpoint in use: chosen at the first request, kept for the rest of the run.
    std::string cureentAvailableGraphqlUrl;

    // The whole reply of a request that passed the reply test; failures raise ApiError. A missing
    // body or headers object counts as empty.
    Engine::Task<Engine::Json> PostAsync(std::string url, std::optional<Engine::Json> body,
                                         std::optional<Engine::Json> headers);
    // PostAsync to the endpoint in use (chosen first when there is none).
    Engine::Task<Engine::Json> GraphqlApiAsync(Engine::Json body, std::optional<Engine::Json> headers);

    // One attempt, without re-send or reply test; a transport error is logged as
    // "<error>, URL:<url>".
    static Engine::Task<Attempt> Send(std::string url, Engine::Json body, Engine::Json headers, SendOptions options);
    // The reply text parsed (at most kMaxReplyDepth levels deep); "code" "0" (or 0) gives the reply, anything else logs
    // "{0}, URL:{1}, response {2}" (credentials redacted) and raises errors[0].message.
    static Engine::Json ReplyTest(const std::string& url, const std::string& text);
    // JSON text parsed at most kMaxReplyDepth levels deep; std::exception when deeper or unreadable.
    static Engine::Json ParseBounded(const std::string& text);
    // The reply test of an attempt not sent again; a body that did not arrive whole (over
    // kMaxReplyBytes, cut off) fails with the transport's error text instead.
    static Engine::Json ReplyTest(const std::string& url, const Attempt& attempt);

private:
    Policy policy_;
};

}  // namespace Render::Apis
