/*
 * Each API operation pairs a fixed GraphQL document with its variables, sends the body through one
 * shared transport and picks its result node out of the reply's "data" object. Settings are copied
 * in lazily, and endpoints are then drawn from that copy, so the copy changes as the run goes on.
 * Sign-in and sign-up store the credentials that later requests carry. Their failures and those of
 * the mail requests reach the caller, while the store configuration and play-time operations turn
 * them into an empty object. AddStorePlayTime must succeed before SetStorePlayTime has a record to
 * update, because the record id travels between them through the preferences.
 */
#include "Render/Apis/Request.h"

#include <exception>
#include <random>

#include "Engine/Core/Application.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Credentials.h"
#include "Engine/IO/Preferences.h"
#include "Render/Apis/ApiSettings.h"
#include "Render/App/App.h"
#include "Render/Structs/RecordTypes.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"

namespace Render::Apis {

std::string Request::defaultGraphqlUrl;
// The endpoints not yet drawn rather than the whole configured list: PickOneGraphqlUrl removes the
// one it returns.
std::vector<std::string> Request::urls;

namespace {
const Engine::ResetEntry kReset{"Apis", Engine::ResetRank::kProgramState, &Request::Reset};

// Lets EnsureSettings copy the settings once only. A second copy would bring back endpoints that
// were already drawn from urls.
bool settingsLoaded = false;

// {"query": document, "variables": variables}. Bodies are built outside co_await expressions: braced
// lists of literals there trip the compiler.
Engine::Json Body(const char* document, Engine::Json variables) {
    Engine::Json body = Engine::Json::object();
    body["query"] = std::string(document);
    body["variables"] = std::move(variables);
    return body;
}

// The task is taken by value, so this coroutine's frame owns it until it ends. The empty catch is
// where a forgotten operation's failure stops.
Engine::Task<void> Unobserved(Engine::Task<Engine::Json> task) {
    try {
        co_await task;
    } catch (const std::exception&) {
    }
}

}  // namespace

// In these documents the $names must match the keys of the variables built by the operations
// below, and the field name must match the "data.<field>" path each operation selects.
const char* const Request::kFirebaseLogin =
    "mutation ($email: String!, $password: String!, $lang: String) {\n"
    "  firebaseLogin(email: $email, password: $password, lang: $lang) { uuid token email email_verified firebase }\n"
    "}";
const char* const Request::kFirebaseSignin =
    "mutation ($email: String!, $password: String!, $lang: String, $register: UserRegisterInput) {\n"
    "  firebaseSignin(email: $email, password: $password, lang: $lang, register: $register) "
    "{ uuid token email email_verified firebase }\n"
    "}";
const char* const Request::kFirebaseSendEmailVerification =
    "mutation ($lang: String) {\n  firebaseSendEmailVerification(lang: $lang)\n}";
const char* const Request::kFirebaseSendPasswordResetEmail =
    "mutation ($email: String!, $lang: String) {\n  firebaseSendPasswordResetEmail(email: $email, lang: $lang)\n}";
const char* const Request::kGetStoreConfig = "query ($id: UInt!, $path: String) {\n  getStoreConfig(id: $id, path: $path)\n}";
// Only the uuid is asked back, as that is all setStorePlayTime needs to find the record again.
const char* const Request::kAddStorePlayTime =
    "mutation ($store_id: UInt!, $type: String!, $started_at: DateTime!, $ended_at: DateTime!, $client: String, "
    "$device: String, $meta: JSON) {\n"
    "  addStorePlayTime(store_id: $store_id, type: $type, started_at: $started_at, ended_at: $ended_at, "
    "client: $client, device: $device, meta: $meta) { uuid }\n"
    "}";
const char* const Request::kSetStorePlayTime =
    "mutation ($uuid: UUID!, $ended_at: DateTime!, $status: UInt) {\n"
    "  setStorePlayTime(uuid: $uuid, ended_at: $ended_at, status: $status) { uuid }\n"
    "}";

void Request::Forget(Engine::Task<Engine::Json> task) { Unobserved(std::move(task)).Detach(); }

// The function-local static is built at the first call and lives until the program exits, which
// keeps the rule that a transport outlives its requests. The policy callbacks read the platform
// and the settings when they are called, not when the transport is built.
GraphqlTransport& Request::Transport() {
    static GraphqlTransport transport({
        .pickOneGraphqlUrl = [] { return PickOneGraphqlUrl(); },
        .mayResend = [] {
            // urls stays empty until the settings are copied, and an empty list would read as "no
            // endpoint left".
            EnsureSettings();
            return App::platform != "steam" && !urls.empty();
        },
        .retryBound = [] { return ApiSettings::Current().retryBound; },
        .beforeAttempt = nullptr,
    });
    return transport;
}

void Request::EnsureSettings() {
    if (settingsLoaded) return;
    settingsLoaded = true;
    const ApiSettings& settings = ApiSettings::Current();
    defaultGraphqlUrl = settings.defaultGraphqlUrl;
    urls = settings.urls;
}

// Dropping both the flag and ApiSettings makes the next EnsureSettings read everything afresh. The
// transport's endpoint must go too, or the next request would keep the old one instead of drawing
// from the refilled list.
void Request::Reset() {
    settingsLoaded = false;
    ApiSettings::Reset();
    defaultGraphqlUrl.clear();
    urls.clear();
    Transport().cureentAvailableGraphqlUrl.clear();
}

// Draws without putting back. With three urls configured, three calls off "steam" empty the list,
// and a fourth logs the error and returns the default endpoint.
std::string Request::PickOneGraphqlUrl() {
    EnsureSettings();
    if (App::platform == "steam") return defaultGraphqlUrl;
    if (urls.empty()) {
        LogLog::Error("no urls");
        return defaultGraphqlUrl;
    }
    std::mt19937 random{std::random_device{}()};
    // Both bounds are inclusive, hence size() - 1. The empty check above keeps that subtraction
    // from wrapping around.
    std::uniform_int_distribution<std::size_t> pick(0, urls.size() - 1);
    const std::size_t index = pick(random);
    // Copied before the erase, which would leave a reference pointing at another element or past
    // the end.
    std::string url = urls[index];
    urls.erase(urls.begin() + static_cast<std::ptrdiff_t>(index));
    return url;
}

Engine::Task<Engine::Json> Request::PostAsync(std::string url, std::optional<Engine::Json> body,
                                              std::optional<Engine::Json> headers) {
    EnsureSettings();
    co_return co_await Transport().PostAsync(std::move(url), std::move(body), std::move(headers));
}

Engine::Task<Engine::Json> Request::GraphqlApiAsync(Engine::Json body, std::optional<Engine::Json> headers) {
    EnsureSettings();
    co_return co_await Transport().GraphqlApiAsync(std::move(body), std::move(headers));
}

// Shared by login and sign-up; field names the node under "data", so "firebaseLogin" selects
// "data.firebaseLogin". A reply without a token raises before anything is stored, so the
// credentials of an earlier sign-in stay as they were.
Engine::Task<Engine::Json> Request::SignIn(const char* document, std::string field, Engine::Json variables,
                                           std::string lang) {
    Engine::Json body = Body(document, std::move(variables));
    Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
    const Engine::Json* node = JSON::Select(reply, std::string("data.") + field);
    // A reply that passed the test but carries no token is no sign-in.
    if (!node || !node->is_object() || JSON::ToText(node->value("token", Engine::Json())).empty())
        throw ApiError("The sign-in reply holds no token");
    // node points into reply, which ends with this coroutine, so the result is a copy.
    Engine::Json user = *node;
    // The token must be stored before the verification mail is requested: that document names no
    // user, and the transport takes its bearer token from the credential store.
    Engine::Credentials::Set("token", JSON::ToText(user["token"]));
    // Only an explicit false asks for the mail; a missing or null member does not. The request is
    // not awaited, so its failure cannot fail the sign-in.
    if (auto verified = user.find("email_verified"); verified != user.end() && verified->is_boolean() && !verified->get<bool>())
        Forget(FirebaseSendEmailVerification(lang));
    Engine::Credentials::Set("user", user.dump());
    co_return user;
}

Engine::Task<Engine::Json> Request::FirebaseLogin(std::string username, std::string password, std::string lang) {
    // lang is copied, not moved, because SignIn needs it again for the verification mail.
    Engine::Json variables = {{"email", std::move(username)}, {"password", std::move(password)}, {"lang", lang}};
    std::string field = "firebaseLogin";
    co_return co_await SignIn(kFirebaseLogin, std::move(field), std::move(variables), lang);
}

Engine::Task<Engine::Json> Request::FirebaseSignin(std::string username, std::string password, std::string lang,
                                                   int storeId) {
    EnsureSettings();
    // Lists of key and value pairs become nested objects. With lang "en" and storeId 7, "register"
    // holds the client tag as "type" and {"lang": "en", "storeId": 7} as "meta".
    Engine::Json variables = {
        {"email", std::move(username)},
        {"password", std::move(password)},
        {"lang", lang},
        {"register", {{"type", ApiSettings::Current().clientTag}, {"meta", {{"lang", lang}, {"storeId", storeId}}}}}};
    std::string field = "firebaseSignin";
    co_return co_await SignIn(kFirebaseSignin, std::move(field), std::move(variables), lang);
}

// Gives null when the reply lacks the node. A failed request raises, which is why SignIn passes
// this through Forget.
Engine::Task<Engine::Json> Request::FirebaseSendEmailVerification(std::string lang) {
    Engine::Json variables = {{"lang", std::move(lang)}};
    Engine::Json body = Body(kFirebaseSendEmailVerification, std::move(variables));
    Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
    co_return JSON::Get(reply, "data.firebaseSendEmailVerification").value_or(Engine::Json());
}

Engine::Task<Engine::Json> Request::FirebaseSendPasswordResetEmail(std::string email, std::string lang) {
    Engine::Json variables = {{"email", std::move(email)}, {"lang", std::move(lang)}};
    Engine::Json body = Body(kFirebaseSendPasswordResetEmail, std::move(variables));
    Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
    co_return JSON::Get(reply, "data.firebaseSendPasswordResetEmail").value_or(Engine::Json());
}

Engine::Task<Engine::Json> Request::GetStoreConfig(int id, std::string path) {
    try {
        Engine::Json variables = {{"id", id}, {"path", std::move(path)}};
        Engine::Json body = Body(kGetStoreConfig, std::move(variables));
        Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
        const Engine::Json* node = JSON::Select(reply, "data.getStoreConfig");
        // A null or any other value that is not an object falls through to the empty object, so
        // callers can count on an object.
        if (node && node->is_object()) co_return *node;
    } catch (const std::exception&) {
        // The caller gets an empty configuration.
    }
    co_return Engine::Json::object();
}

Engine::Task<Engine::Json> Request::AddStorePlayTime(int storeId, OptStr type) {
    // Without a stored token no request is sent.
    if (IsBlank(Engine::Credentials::Get("token"))) co_return Engine::Json::object();
    try {
        // One time stamp serves as start and end, so a new record has length zero until
        // SetStorePlayTime moves its end.
        const std::string now = UtcNowIso8601();
        Engine::Json variables = {{"store_id", storeId},
                                  {"type", type ? Engine::Json(*type) : Engine::Json()},
                                  {"started_at", now},
                                  {"ended_at", now},
                                  {"client", "app"},
                                  {"device", Engine::Application::Platform()},
                                  {"meta", {{"platform", App::platform}}}};
        Engine::Json body = Body(kAddStorePlayTime, std::move(variables));
        Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
        const Engine::Json* node = JSON::Select(reply, "data.addStorePlayTime");
        // Null means the request passed but brought no node; the empty object means it was skipped
        // or failed.
        if (!node) co_return Engine::Json();
        // value() raises on a node that is not an object. The catch below then gives the empty
        // object, and the id stored earlier stays.
        Engine::Preferences::SetString("StorePlayTimeUUID", JSON::ToText(node->value("uuid", Engine::Json())));
        co_return *node;
    } catch (const std::exception&) {
    }
    co_return Engine::Json::object();
}

// Moves the end of the record last stored by AddStorePlayTime to the present time and sets its
// status. The id is not cleared, so repeated calls keep updating the same record.
Engine::Task<Engine::Json> Request::SetStorePlayTime(int status) {
    const std::string uuid = Engine::Preferences::GetString("StorePlayTimeUUID");
    if (IsBlank(uuid)) co_return Engine::Json::object();
    try {
        Engine::Json variables = {{"uuid", uuid}, {"ended_at", UtcNowIso8601()}, {"status", status}};
        Engine::Json body = Body(kSetStorePlayTime, std::move(variables));
        Engine::Json reply = co_await GraphqlApiAsync(std::move(body), std::nullopt);
        if (const Engine::Json* node = JSON::Select(reply, "data.setStorePlayTime")) co_return *node;
        co_return Engine::Json();
    } catch (const std::exception&) {
    }
    co_return Engine::Json::object();
}

}  // namespace Render::Apis
