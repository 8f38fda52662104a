#pragma once
// The story player's client of the platform API (static): sign-in, sign-up, verification and
// password-reset mails, the store's configuration and play-time records, over the shared
// GraphqlTransport. The endpoint is chosen at the first request of the run and kept: on platform
// "steam" the default endpoint, elsewhere one fallback endpoint drawn at random (and removed from
// `urls`). "token" and "user" go through the credential store and never to the log.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Json.h"
#include "Engine/Core/Task.h"
#include "Render/Apis/GraphqlTransport.h"
#include "Render/Structs/OptStr.h"

namespace Render::Apis {

class Request {
public:
    // From the settings, at first use.
    static std::string defaultGraphqlUrl;
    static std::vector<std::string> urls;

    static GraphqlTransport& Transport();
    static std::string& cureentAvailableGraphqlUrl() { return Transport().cureentAvailableGraphqlUrl; }

    static std::string PickOneGraphqlUrl();
    static Engine::Task<Engine::Json> PostAsync(std::string url, std::optional<Engine::Json> body,
                                                std::optional<Engine::Json> headers);
    static Engine::Task<Engine::Json> GraphqlApiAsync(Engine::Json body, std::optional<Engine::Json> headers);

    // The reply node; stores "token" and "user". A reply without a node holding a token fails.
    static Engine::Task<Engine::Json> FirebaseLogin(std::string username, std::string password, std::string lang);
    static Engine::Task<Engine::Json> FirebaseSignin(std::string username, std::string password, std::string lang,
                                                     int storeId);
    static Engine::Task<Engine::Json> FirebaseSendEmailVerification(std::string lang);
    static Engine::Task<Engine::Json> FirebaseSendPasswordResetEmail(std::string email, std::string lang);
    // Never fail: an empty object instead.
    static Engine::Task<Engine::Json> GetStoreConfig(int id, std::string path);
    static Engine::Task<Engine::Json> AddStorePlayTime(int storeId, OptStr type);
    static Engine::Task<Engine::Json> SetStorePlayTime(int status);

    // Runs an operation whose outcome nobody observes; its failure is dropped.
    static void Forget(Engine::Task<Engine::Json> task);

    // The fixed operation documents.
    static const char* const kFirebaseLogin;
    static const char* const kFirebaseSignin;
    static const char* const kFirebaseSendEmailVerification;
    static const char* const kFirebaseSendPasswordResetEmail;
    static const char* const kGetStoreConfig;
    static const char* const kAddStorePlayTime;
    static const char* const kSetStorePlayTime;

    // Settings read again at the next request and no endpoint in use (tests).
    static void Reset();

private:
    static void EnsureSettings();
    static Engine::Task<Engine::Json> SignIn(const char* document, std::string field, Engine::Json variables,
                                             std::string lang);
};

}  // namespace Render::Apis
