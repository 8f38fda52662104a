// The store front's client: settings, the request loop with the token renewal, and the two GETs.
#include "AppScripts/MobileRequest.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "AppScripts/CommonUtilities.h"
#include "AppScripts/LoginPanel.h"
#include "AppScripts/PanelManager.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Engine/Net/HttpRequest.h"
#include "Render/Apis/ApiSettings.h"
#include "Render/Apis/GraphqlTransport.h"
#include "Render/App/App.h"
#include "Render/App/HostSettings.h"
#include "Render/Structs/RecordTypes.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Regex.h"

namespace AppScripts {

using Render::Apis::ApiError;
using Render::Apis::GraphqlTransport;
using Json = Engine::Json;

std::string MobileRequest::defaultGraphqlUrl;
std::vector<std::string> MobileRequest::urls;
// The endpoint that GraphqlApiAsync and resent requests use. It is blank at first and after
// ResetState, and each user fills it from PickOneGraphqlUrl when needed.
std::string MobileRequest::cureentAvailableGraphqlUrl;
// True while a token renewal is running. PostAsync sets it before the renewal and RefreshFlagGuard
// clears it.
bool MobileRequest::RefreshingToken = false;
bool MobileRequest::sessionStored = true;
// When set, replaces the system time in Now, in whole seconds.
std::function<std::int64_t()> MobileRequest::clock;

namespace {
// ResetState leaves the clock alone, so the registry entry clears it separately.
const Engine::ResetEntry kReset{"MobileRequest", Engine::ResetRank::kProgramState, [] {
    MobileRequest::ResetState();
    MobileRequest::clock = nullptr;
}};


std::optional<MobileRequestSettings> currentSettings;
bool endpointsRead = false;

// What the client needs to know of one request: whether it changes state on the server and whether
// it is usable before a sign-in.
struct Traits {
    bool mutation = false;
    bool beforeSignIn = false;
};

// Reads the leading keyword and the first field name from the query text, skipping the variable
// declarations between them. "mutation ($id: UInt!) { addCartStore(...) }" gives "mutation" and
// "addCartStore". A body without a readable query counts as a query that needs a sign-in.
Traits Classify(const Json& body) {
    static const Render::Regex kind("^\\s*(mutation|query|subscription)?[^{]*\\{\\s*([_A-Za-z][_0-9A-Za-z]*)");
    Traits t;
    auto query = body.is_object() ? body.find("query") : body.end();
    if (!body.is_object() || query == body.end() || !query->is_string()) return t;
    auto m = kind.Search(query->get<std::string>());
    if (!m) return t;
    // The keyword is optional in the pattern, so the group has to be tested before it is compared.
    t.mutation = m->groups[1] && *m->groups[1] == "mutation";
    static const char* const open[] = {"getConfig", "firebaseLogin", "firebaseSignup", "firebaseSignin",
                                       "firebaseSendPasswordResetEmail"};
    for (const char* f : open)
        if (m->groups[2] && *m->groups[2] == f) t.beforeSignIn = true;
    return t;
}

void ReadEndpoints() {
    // The endpoints are copied once; changed settings take effect here after ResetState has
    // cleared the flag.
    if (endpointsRead) return;
    endpointsRead = true;
    const auto& api = Render::Apis::ApiSettings::Current();
    MobileRequest::defaultGraphqlUrl = api.defaultGraphqlUrl;
    MobileRequest::urls = api.urls;
}

// Whether an attempt never reached the server: refused before sending, or no connection made. A
// time-out or a status means the server may have acted on it.
bool NoConnectionMade(const GraphqlTransport::Attempt& attempt) {
    // A status other than 0 proves that a server answered.
    if (attempt.status != 0) return false;
    static const char* const unsent[] = {"Couldn't connect to server", "Couldn't resolve host name",
                                         "Couldn't resolve proxy name", "Network is not reachable",
                                         "Endpoint refused", "Invalid request header", "Cannot start the request",
                                         "Unsupported protocol", "URL using bad/illegal format"};
    // Compares the beginning of the error text, so details appended after it do not matter. An
    // unlisted text, such as that of a time-out, counts as possibly delivered.
    for (const char* prefix : unsent)
        if (attempt.error.rfind(prefix, 0) == 0) return true;
    return false;
}

// Whether a failed attempt may go out again: never on "steam" or without fallback endpoints, and a
// mutation only when it never reached the server.
bool MayResend(const Traits& traits, const GraphqlTransport::Attempt& attempt) {
    ReadEndpoints();
    if (Render::App::platform == "steam" || MobileRequest::urls.empty()) return false;
    // After a time-out a query may be repeated but a mutation may not, since it could take effect
    // twice; when the connection was never made both may go again.
    return !traits.mutation || NoConnectionMade(attempt);
}

// Clears the flag however the renewal ends, by return or by exception. A flag left standing would
// keep PostAsync from ever renewing again.
struct RefreshFlagGuard {
    ~RefreshFlagGuard() { MobileRequest::RefreshingToken = false; }
};

void ShowSignIn(const std::optional<std::string>& message) {
    PanelManager* manager = PanelManager::Singleton();
    // Without a panel manager the failure is left to the exception that the callers throw
    // afterwards.
    if (!manager) return;
    manager->ShowPanel(manager->LoginPanel.Get());
    // No message means the error line keeps the text it has.
    if (message && manager->LoginPanel && manager->LoginPanel->errorMsg) manager->LoginPanel->errorMsg->text = *message;
}

void StoreTokens(const std::string& token, const std::string& refreshToken) {
    const bool stored = Engine::Credentials::Set("token", token) && Engine::Credentials::Set("refreshToken", refreshToken);
    if (!stored) Engine::Console::Error("The renewed session could not be stored: it lasts only while the app runs");
    // The age of the token counts from here, so the request that waited for the renewal does not
    // start another.
    Engine::Preferences::SetInt("tokenTimestamp", static_cast<int>(MobileRequest::Now()));
}

// The result points into `o` and is valid as long as that is; a missing value or one that is not
// text gives null.
const std::string* TextAt(const Json& o, const char* pointer) {
    const Json* v = Render::JSON::Select(o, pointer);
    return v && v->is_string() ? &v->get_ref<const std::string&>() : nullptr;
}

}  // namespace

// ---- Settings ------------------------------------------------------------------------------------

MobileRequestSettings MobileRequestSettings::FromJson(const Json& settings) {
    using Render::Apis::ApiSettings;
    MobileRequestSettings s;
    s.developmentGraphqlUrl = ApiSettings::Endpoint(settings, "MobileRequest", "developmentGraphqlUrl");
    s.contentNetworkUrl = ApiSettings::Endpoint(settings, "MobileRequest", "contentNetworkUrl");
    // A domain that is not set becomes empty, which GetConfig takes to mean that there is no
    // development domain to look for.
    s.developmentWebDomain = Render::HostSettings::Text(settings, "MobileRequest", "developmentWebDomain", "");
    s.productionWebDomain = Render::HostSettings::Text(settings, "MobileRequest", "productionWebDomain", "");
    return s;
}

const MobileRequestSettings& MobileRequestSettings::Current() {
    // Loaded on first use and kept. References handed out become invalid with Reset, so they
    // should not be held across it.
    if (!currentSettings) currentSettings = FromJson(Render::HostSettings::Load());
    return *currentSettings;
}

void MobileRequestSettings::Reset() { currentSettings.reset(); }

// ---- Requests ------------------------------------------------------------------------------------

std::int64_t MobileRequest::Now() {
    if (clock) return clock();
    using namespace std::chrono;
    // Rounds to the nearest second: 1000.6 becomes 1001.
    return static_cast<std::int64_t>(
        std::llround(duration<double>(system_clock::now().time_since_epoch()).count()));
}

std::string MobileRequest::PickOneGraphqlUrl() { return MobileRequestSettings::Current().developmentGraphqlUrl; }

Engine::Task<Json> MobileRequest::GraphqlApiAsync(Json body, OptJson headers) {
    if (Render::IsBlank(cureentAvailableGraphqlUrl)) cureentAvailableGraphqlUrl = PickOneGraphqlUrl();
    co_return co_await PostAsync(cureentAvailableGraphqlUrl, std::move(body), std::move(headers));
}

Engine::Task<Json> MobileRequest::PostAsync(std::string url, OptJson body, OptJson headers) {
    Json bodyObject = Json::object(), headerObject = Json::object();
    // An absent body and a JSON null both become an empty object, so the code below has one form
    // to deal with; the headers are treated alike.
    if (body && !body->is_null()) bodyObject = *body;
    if (headers && !headers->is_null()) headerObject = *headers;
    const Traits traits = Classify(bodyObject);
    ReadEndpoints();
    const int bound = Render::Apis::ApiSettings::Current().retryBound;
    for (int resends = 0;; ++resends) {
        // A stale token is renewed first, unless the operation needs none or nothing can renew it.
        const std::int64_t age = Now() - Engine::Preferences::GetInt("tokenTimestamp", 0);
        if (!traits.beforeSignIn && age > kTokenMaxAge && !RefreshingToken &&
            !Render::IsBlank(Engine::Credentials::Get("refreshToken"))) {
            // Set before the wait, so that requests starting meanwhile do not launch a second
            // renewal. If the renewal throws, this request ends with that error and is not sent.
            RefreshingToken = true;
            co_await firebaseRefreshToken();
        }
        const auto attempt = co_await GraphqlTransport::Send(url, bodyObject, headerObject, {});
        // Whatever is final, good or bad, is judged by ReplyTest, which returns the reply or
        // throws.
        if (!attempt.Resendable()) co_return GraphqlTransport::ReplyTest(url, attempt);
        // `bound` counts the repeats, not the sends: with 2 there are at most three attempts, and
        // with 0 just one.
        if (resends >= bound || !MayResend(traits, attempt)) throw ApiError(attempt.error);
        if (Render::IsBlank(cureentAvailableGraphqlUrl)) cureentAvailableGraphqlUrl = PickOneGraphqlUrl();
        // The first attempt uses the caller's address; repeats go to the endpoint in use at that
        // moment, which is refilled above if it was cleared during the wait.
        url = cureentAvailableGraphqlUrl;
    }
}

// Sends through the transport directly, because going through PostAsync would lead back into the
// age test. On success the new tokens are stored before returning, so the waiting request goes out
// with them.
Engine::Task<Json> MobileRequest::firebaseRefreshToken() {
    RefreshFlagGuard clearWhenDone;
    Engine::Console::Warning("Run refreshToken");
    const std::string refreshToken = Engine::Credentials::Get("refreshToken");
    if (Render::IsBlank(refreshToken)) {
        ShowSignIn(std::nullopt);
        throw ApiError("Not signed");
    }
    const Json body = {{"query", "mutation ($refreshToken: String!) { firebaseRefreshToken(refreshToken: $refreshToken) }"},
                       {"variables", {{"refreshToken", refreshToken}}}};
    if (Render::IsBlank(cureentAvailableGraphqlUrl)) cureentAvailableGraphqlUrl = PickOneGraphqlUrl();
    const std::string url = cureentAvailableGraphqlUrl;
    const int bound = Render::Apis::ApiSettings::Current().retryBound;
    GraphqlTransport::Attempt attempt;
    for (int resends = 0;; ++resends) {
        // The old token is left out, and the body is not logged because it contains the refresh
        // token.
        attempt = co_await GraphqlTransport::Send(url, body, Json::object(), {.withToken = false, .logPost = false});
        if (!attempt.Resendable()) break;
        // Marked as a mutation by hand, so it is repeated just when it never reached the server.
        // Running out of attempts throws without showing the sign-in screen: a failed connection
        // does not mean that the session is over.
        if (resends >= bound || !MayResend({.mutation = true}, attempt)) throw ApiError(attempt.error);
    }
    Json reply;
    try {
        reply = GraphqlTransport::ReplyTest(url, attempt);
    } catch (const ApiError& e) {
        Engine::Console::Log("顯示錯誤並跳回登入畫面");
        // Here the server has answered and refused, so the user is sent to sign in with the reason
        // shown, and the waiting request fails through the rethrow.
        ShowSignIn(std::string(e.what()));
        throw;
    }
    const std::string* token = TextAt(reply, "data.firebaseRefreshToken.access_token");
    const std::string* renewed = TextAt(reply, "data.firebaseRefreshToken.refresh_token");
    if (!token || token->empty() || !renewed) {
        // A reply without the new tokens must not wipe the stored ones.
        ShowSignIn(std::nullopt);
        throw ApiError("Not signed");
    }
    StoreTokens(*token, *renewed);
    Engine::Console::Warning("Run refreshToken Done");
    co_return reply;
}

// ---- Plain GETs ----------------------------------------------------------------------------------

Engine::Task<Json> MobileRequest::GetCountryList() {
    const std::string url = MobileRequestSettings::Current().contentNetworkUrl + "/static/json/restcountries.v2.all.json";
    auto request = Engine::Net::HttpRequest::Get(url);
    request->SetTimeout(kTimeoutSeconds);
    CommonUtilities::ApplyContentRules(*request);
    co_await request->SendAsync();
    if (request->Result() == Engine::Net::HttpResult::ConnectionError) {
        Render::LogLog::Error(request->Error() + ", URL:" + url);
        throw ApiError(request->Error());
    }
    Json list;
    try {
        // Parsing errors are turned into ApiError, the same type as a failed connection, so a
        // caller has one kind of failure to handle.
        list = GraphqlTransport::ParseBounded(request->Text());
    } catch (const std::exception& e) {
        Render::LogLog::Error(std::string("The country list is unreadable: ") + e.what() + ", URL:" + url);
        throw ApiError("The country list is unreadable, URL:" + url);
    }
    if (!list.is_array()) throw ApiError("The country list is not an array, URL:" + url);
    co_return list;
}

Engine::Task<MobileRequest::OptJson> MobileRequest::GetGameJson(std::string url, OptJson headers) {
    auto request = Engine::Net::HttpRequest::Get(url);
    if (headers && headers->is_object())
        for (const auto& [name, value] : headers->items()) request->SetHeader(name, Render::JSON::ToText(value));
    request->SetHeader("Content-Type", "application/json");
    request->SetHeader("Accept", "application/json");
    request->SetTimeout(kTimeoutSeconds);
    CommonUtilities::ApplyContentRules(*request);
    co_await request->SendAsync();
    using Engine::Net::HttpResult;
    // Tested first, so a request that was not allowed is logged as an error, while ordinary
    // connection and status failures below go to the debug log.
    if (request->Failure() == Engine::Net::HttpFailure::NotAllowed) {
        Render::LogLog::Error(request->Error() + ", URL:" + url);
        co_return std::nullopt;
    }
    if (request->Result() == HttpResult::ConnectionError || request->Result() == HttpResult::ProtocolError) {
        Render::LogLog::Debug(request->Error() + ", URL:" + url, "AppScripts/MobileRequest.cpp", "GetGameJson");
        const long status = request->ResponseCode();
        if (status < 200 || status > 400) co_return std::nullopt;
    }
    // The player never reads the document: one that cannot be read is as good as none.
    try {
        // Absence and unreadable content both end as an empty optional, so callers test the result
        // instead of catching parse errors.
        co_return GraphqlTransport::ParseBounded(request->Text());
    } catch (const std::exception& e) {
        Render::LogLog::Error(std::string("The game document is unreadable (") + e.what() + "), URL:" + url);
    }
    co_return std::nullopt;
}

void MobileRequest::ResetState() {
    cureentAvailableGraphqlUrl.clear();
    // Back to true because no storing has failed yet in the new state.
    sessionStored = true;
    RefreshingToken = false;
    // Must go together with the cleared lists below; otherwise ReadEndpoints would not fill them
    // again and MayResend would refuse every repeat.
    endpointsRead = false;
    defaultGraphqlUrl.clear();
    urls.clear();
    MobileRequestSettings::Reset();
}

}  // namespace AppScripts
