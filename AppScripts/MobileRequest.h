#pragma once
// The store front's client of the platform API. Every operation posts {"query", "variables"} to the
// development endpoint over the shared transport (Render/Apis/GraphqlTransport.h) and returns the
// whole reply or its "data.<field>" node; failures are Render::Apis::ApiError whose message is the
// transport's error text, the server's "errors[0].message" or "Not signed".
//
// Before each attempt of an operation that needs a signed-in user, a token older than an hour is
// renewed once (RefreshingToken keeps it to one renewal at a time; a request that finds one running
// goes on with the stored token). Operations usable before a sign-in skip that test, and a device
// without a refresh token sends its token as stored. A request that failed with a status below 200
// or above 400 is sent again up to the retry bound, except on "steam" or without fallback
// endpoints; a mutation only when no connection was made, so it never acts twice.
//
// Static state lives for the whole run (it survives a story). Main thread only.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"

namespace AppScripts {

struct MobileRequestSettings {
    std::string developmentGraphqlUrl;
    std::string developmentWebDomain;
    std::string productionWebDomain;
    // The content network's base address (the country list).
    std::string contentNetworkUrl;

    // The "MobileRequest" section of a settings document; endpoints that are neither https nor
    // http to a loopback host are left empty, with an error line.
    static MobileRequestSettings FromJson(const Engine::Json& settings);
    // The settings of the current content folder, read at first use.
    static const MobileRequestSettings& Current();
    static void Reset();
};

class MobileRequest {
public:
    using Json = Engine::Json;
    using OptJson = std::optional<Json>;

    static constexpr int kTokenMaxAge = 3600;
    static constexpr double kTimeoutSeconds = 5;

    static std::string defaultGraphqlUrl;
    static std::vector<std::string> urls;
    static std::string cureentAvailableGraphqlUrl;
    static bool RefreshingToken;
    // Whether the last sign-in's credentials reached the credential store (a read-only data folder
    // or an unusable key store leave the session to this run only).
    static bool SessionStored() { return sessionStored; }
    // UTC seconds since 1970, rounded (tests set a fixed clock; null restores the real one).
    static std::function<std::int64_t()> clock;

    static std::int64_t Now();
    static std::string PickOneGraphqlUrl();
    static Engine::Task<Json> GraphqlApiAsync(Json body, OptJson headers = std::nullopt);
    static Engine::Task<Json> PostAsync(std::string url, OptJson body, OptJson headers);
    static Engine::Task<Json> firebaseRefreshToken();
    // Both GETs keep to the content network's transport and stall rules and parse at most 512
    // levels deep. A list that does not arrive, cannot be read or is no array fails.
    static Engine::Task<Json> GetCountryList();
    // None for a missing document (status below 200 or above 400), one that fails to arrive, breaks
    // the transport rule or cannot be read (logged).
    static Engine::Task<OptJson> GetGameJson(std::string url, OptJson headers = std::nullopt);

    // Sign-in and account.
    static Engine::Task<Json> FirebaseLogin(std::string username, std::string password, std::string lang);
    static Engine::Task<Json> FirebaseSignUp(std::string email, std::string password, std::string lang);
    static Engine::Task<Json> FirebaseSignin(std::string username, std::string password, std::string lang,
                                             long long storeId);
    static Engine::Task<Json> FirebaseSendEmailVerification(std::string lang);
    static Engine::Task<Json> FirebaseSendPasswordResetEmail(std::string email, std::string lang);
    static Engine::Task<Json> SetUserCountry(std::string country);
    static Engine::Task<Json> SetUserRegister(std::string type, std::string lang);
    static Engine::Task<Json> QueryMe(std::string role);
    static Engine::Task<Json> SetUser(std::string uuid, std::string nickname, std::string avatarUrl);
    static Engine::Task<Json> GetConfig();

    // Store, cart and collection.
    static Engine::Task<Json> FindStore(std::vector<long long> ids);
    static Engine::Task<Json> FindStore_Condition(Json conditionObj);
    static Engine::Task<Json> FindStoreByKeywords(std::vector<std::string> keywords);
    static Engine::Task<Json> FindStoreAssetBundleUrl(long long id, std::string os);
    static Engine::Task<Json> FindCartStore(std::string user_uuid);
    static Engine::Task<Json> FindCartStore(std::string uuid, int state);
    static Engine::Task<Json> AddCartStore(long long storeID);
    static Engine::Task<Json> DelCartStore(std::string store_uuid);
    static Engine::Task<Json> AddCartCheckOut(std::vector<std::string> storeUuids);
    static Engine::Task<Json> FindStoreOrder(std::string user_uuid, int state);
    static Engine::Task<Json> AddWishList(long long store_id);
    static Engine::Task<Json> DelWishList(std::string uuid);
    static Engine::Task<Json> AddStoreComment(long long store_id, int vote, std::string comment);
    static Engine::Task<Json> SetStoreComment(std::string uuid, int vote, std::string comment);
    static Engine::Task<Json> FindStoreComment(long long store_id);
    static Engine::Task<Json> FindArticle(std::vector<std::string> uuids);
    static Engine::Task<Json> FindArticleByKeyWords(std::vector<std::string> keywords);
    static Engine::Task<Json> FindCalssify(std::string Namespace);

    // Payment.
    static Engine::Task<Json> FindPaymentProvider(int state);
    static Engine::Task<Json> preRechargeAccount(std::string currency_id, long long amount);
    static Engine::Task<Json> FindPaymentMethod(std::string platform);

    // Play time and store configuration: an empty object instead of any failure.
    static Engine::Task<Json> GetStoreConfig(long long id, std::string path);
    static Engine::Task<Json> AddStorePlayTime(long long storeId, std::string type);
    static Engine::Task<Json> SetStorePlayTime(int status);

    // Fresh state of a run (tests).
    static void ResetState();

private:
    static bool sessionStored;
    static Engine::Task<Json> SignInOperation(std::string field, std::string document, Json variables,
                                              std::string lang, bool awaitVerification);
};

}  // namespace AppScripts
