/*
 * Posts JSON to an API endpoint and turns the reply into parsed JSON or an ApiError. PostAsync()
 * loops over Send(), which makes one attempt and reports failures in an Attempt instead of
 * throwing; attempts that can't be re-sent go to ReplyTest(), which accepts a reply only with code
 * 0. The policy's functions decide what runs before an attempt, whether and how often to re-send,
 * and which endpoint to take. The chosen endpoint is kept in cureentAvailableGraphqlUrl and shared
 * by later calls.
 */
#include "Render/Apis/GraphqlTransport.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <exception>
#include <memory>

#include <fmt/format.h>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Async.h"
#include "Engine/Core/Console.h"
#include "Engine/IO/Credentials.h"
#include "Engine/Net/HttpRequest.h"
#include "Engine/Net/UrlRule.h"
#include "Render/Structs/RecordTypes.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"

namespace Render::Apis {
namespace {

// Compares whole names with exact case, so a credential field with another spelling needs its own
// entry.
bool IsCredentialKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> keys = {"token",    "access_token", "refresh_token",
                                                             "refreshToken", "idToken", "password"};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool IsAllowedEndpoint(std::string_view url) { return Engine::Net::IsSecureOrLoopback(url); }

// Copies, logging and the record readers recurse: nesting is bounded before any of them runs.
Engine::Json GraphqlTransport::ParseBounded(const std::string& text) {
    const auto bound = [](int depth, Engine::Json::parse_event_t event, Engine::Json&) {
        // The parser counts the outermost object or array as depth 0, so kMaxReplyDepth levels
        // pass and the next one throws. Returning false would merely drop the value and go on
        // parsing.
        if (depth >= GraphqlTransport::kMaxReplyDepth && (event == Engine::Json::parse_event_t::object_start ||
                                                          event == Engine::Json::parse_event_t::array_start))
            throw std::runtime_error(fmt::format("nested deeper than {0} levels", GraphqlTransport::kMaxReplyDepth));
        return true;
    };
    return Engine::Json::parse(text, bound);
}

// Builds a copy for logging. A matching key hides its whole value, even an object, but null stays
// visible: {"token":"abc","user":{"password":null}} becomes
// {"token":"[redacted]","user":{"password":null}}.
Engine::Json RedactCredentials(const Engine::Json& json) {
    if (json.is_array()) {
        Engine::Json out = Engine::Json::array();
        for (const auto& v : json) out.push_back(RedactCredentials(v));
        return out;
    }
    if (!json.is_object()) return json;
    Engine::Json out = Engine::Json::object();
    for (const auto& [key, value] : json.items())
        out[key] = IsCredentialKey(key) && !value.is_null() ? Engine::Json("[redacted]") : RedactCredentials(value);
    return out;
}

std::string UtcNowIso8601() {
    using namespace std::chrono;
    // Ticks of 100 ns give the seven decimals printed below: half a second is 5000000 ticks, so
    // ".5000000".
    const auto now = time_point_cast<duration<long long, std::ratio<1, 10000000>>>(system_clock::now());
    const auto day = floor<days>(now);
    const year_month_day ymd(day);
    const hh_mm_ss time(now - day);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", static_cast<int>(ymd.year()),
                       static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count(), time.subseconds().count());
}

GraphqlTransport::GraphqlTransport(Policy policy) : policy_(std::move(policy)) {}

// The arguments are taken by value because the coroutine still needs them after it has been
// suspended, when a caller's temporaries may be gone.
Engine::Task<GraphqlTransport::Attempt> GraphqlTransport::Send(std::string url, Engine::Json body, Engine::Json headers,
                                                               SendOptions options) {
    // Read anew for each attempt, so a token stored while beforeAttempt ran is the one sent.
    const std::string token = options.withToken ? Engine::Credentials::Get("token") : std::string();
    if (options.logPost) Engine::Console::Log("POST " + url);

    Attempt attempt;
    if (!IsAllowedEndpoint(url)) {
        // A refused URL is never contacted; the caller sees it as a transport error.
        attempt.transportError = true;
        attempt.error = "Endpoint refused (https only, plain http for loopback hosts)";
    } else {
        auto request = Engine::Net::HttpRequest::Post(url, JSON::Stringify(body));
        request->SetTimeout(kTimeoutSeconds);
        request->SetMaxBodyBytes(kMaxReplyBytes);
        // Replies come from the configured endpoint only.
        request->SetFollowRedirects(false);
        if (headers.is_object())
            for (const auto& [name, value] : headers.items()) request->SetHeader(name, JSON::ToText(value));
        request->SetHeader("Content-Type", "application/json");
        request->SetHeader("Accept", "application/json");
        if (!token.empty()) request->SetHeader("Authorization", "Bearer " + token);

        // Delay hands control back between checks, so waiting for the reply does not block the
        // thread.
        request->Send();
        while (!request->IsDone()) co_await Engine::Delay(kPollMilliseconds);

        using Engine::Net::HttpResult;
        // Status and text are copied even after an error, because ReplyTest() decides by them.
        attempt.transportError = request->Result() == HttpResult::ConnectionError ||
                                 request->Result() == HttpResult::ProtocolError;
        attempt.status = request->ResponseCode();
        attempt.error = request->Error();
        attempt.text = request->Text();
    }
    if (attempt.transportError) LogLog::Error(attempt.error + ", URL:" + url);
    co_return attempt;
}

Engine::Json GraphqlTransport::ReplyTest(const std::string& url, const std::string& text) {
    Engine::Json reply;
    try {
        reply = ParseBounded(text);
    } catch (const std::exception& e) {
        throw ApiError(std::string("Unreadable reply: ") + e.what());
    }
    // Compared as text. A reply without a code gives "" and so counts as failed.
    const auto code = JSON::Get(reply, "code");
    const std::string codeText = code ? JSON::ToText(*code) : std::string();
    if (codeText == "0") return reply;
    // Only the logged copy is redacted; a failed reply can still carry tokens.
    LogLog::Error(fmt::format("{0}, URL:{1}, response {2}", codeText, url, JSON::Stringify(RedactCredentials(reply))));
    const auto message = JSON::Get(reply, "errors[0].message");
    throw ApiError(message ? JSON::ToText(*message) : std::string());
}

Engine::Json GraphqlTransport::ReplyTest(const std::string& url, const Attempt& attempt) {
    // A transport error under a success status: the body is incomplete (too large or cut off).
    if (attempt.transportError && attempt.status >= 200 && attempt.status < 400) throw ApiError(attempt.error);
    // Other failed attempts still have their body read, so that the server's own message can reach
    // the caller in the ApiError.
    return ReplyTest(url, attempt.text);
}

// The first attempt goes to the given URL, later ones to the shared endpoint. The result is a
// reply with code 0; other outcomes leave as exceptions.
Engine::Task<Engine::Json> GraphqlTransport::PostAsync(std::string url, std::optional<Engine::Json> body,
                                                       std::optional<Engine::Json> headers) {
    const Engine::Json bodyObject = body && !body->is_null() ? *body : Engine::Json::object();
    const Engine::Json headerObject = headers && !headers->is_null() ? *headers : Engine::Json::object();
    // Read once, so a change of the setting during the loop does not count. Without the function
    // nothing is re-sent.
    const int bound = policy_.retryBound ? policy_.retryBound() : 0;
    int resends = 0;
    for (;;) {
        if (policy_.beforeAttempt) co_await policy_.beforeAttempt();
        const Attempt attempt = co_await Send(url, bodyObject, headerObject, {});
        if (!attempt.Resendable()) co_return ReplyTest(url, attempt);
        // With a bound of 3 the re-sends numbered 0, 1 and 2 pass and the next failure throws, so
        // one call makes at most four attempts. The error thrown is that of the last attempt.
        if (!policy_.mayResend || !policy_.mayResend() || resends >= bound) throw ApiError(attempt.error);
        // An endpoint already chosen is used again; a new one is picked only while the member is
        // blank.
        if (IsBlank(cureentAvailableGraphqlUrl)) cureentAvailableGraphqlUrl = policy_.pickOneGraphqlUrl();
        url = cureentAvailableGraphqlUrl;
        ++resends;
    }
}

Engine::Task<Engine::Json> GraphqlTransport::GraphqlApiAsync(Engine::Json body, std::optional<Engine::Json> headers) {
    // The policy has to supply pickOneGraphqlUrl, which is called without a test, unlike its other
    // functions.
    if (IsBlank(cureentAvailableGraphqlUrl)) cureentAvailableGraphqlUrl = policy_.pickOneGraphqlUrl();
    co_return co_await PostAsync(cureentAvailableGraphqlUrl, std::move(body), std::move(headers));
}

}  // namespace Render::Apis
