/*
 * Finds out once whether the session keyring answers, and lets lookups, stores and clears through
 * only while it does. Available takes the lock, loads the function table and makes a trial lookup;
 * the other three calls start with it because it is what sets api. They treat a reported GError as
 * failure, which Failed logs and frees. Disable and Enable change the flags under the same lock.
 */
#include "Engine/IO/Keyring.h"

#include <cstdlib>
#include <mutex>

#include "Engine/Core/Console.h"
#include "Engine/IO/SecretLibrary.h"

namespace Engine::Keyring {
namespace {

const SecretSchema* Schema() {
    // The null name ends the attribute list, so id is the one attribute items carry.
    static const SecretSchema schema = {"org.korvanta.Credentials",
                                        SECRET_SCHEMA_NONE,
                                        {{"id", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

enum class State { Unknown, Yes, No };

std::mutex mutex;
State state = State::Unknown;
bool disabled = false;
const Secret::Api* api = nullptr;  // libsecret, opened by the first probe

// Logs the failure (never a secret) and frees the error; true when there was one.
bool Failed(GError* error, const char* what) {
    if (!error) return false;
    Console::Warning(std::string("Keyring: ") + what + ": " + error->message);
    api->g_error_free(error);
    return true;
}

}  // namespace

bool Available() {
    std::lock_guard lock(mutex);
    if (disabled) return false;
    if (state != State::Unknown) return state == State::Yes;
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // No is recorded before the checks, so each early return below is remembered and the next call
    // answers without trying again until Enable resets the state.
    state = State::No;
    if (!bus || !*bus) return false;
    api = Secret::Load();
    if (!api) return false;
    GError* error = nullptr;
    // No item needs to match: a null result without an error still proves that a service answered.
    gchar* found = api->secret_password_lookup_sync(Schema(), nullptr, &error, "id", "(probe)", nullptr);
    if (found) api->secret_password_free(found);
    if (!Failed(error, "no Secret Service on the session bus")) state = State::Yes;
    return state == State::Yes;
}

std::optional<std::string> Lookup(const std::string& id) {
    if (!Available()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = api->secret_password_lookup_sync(Schema(), nullptr, &error, "id", id.c_str(), nullptr);
    // A missing item is null without an error, so nothing is logged for it.
    if (Failed(error, "lookup failed") || !found) return std::nullopt;
    std::string secret(found);
    api->secret_password_free(found);
    return secret;
}

bool Store(const std::string& id, const std::string& label, const std::string& secret) {
    if (!Available()) return false;
    GError* error = nullptr;
    gboolean ok = api->secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                             nullptr, &error, "id", id.c_str(), nullptr);
    return !Failed(error, "the keyring refused to store") && ok;
}

bool Clear(const std::string& id) {
    if (!Available()) return false;
    GError* error = nullptr;
    api->secret_password_clear_sync(Schema(), nullptr, &error, "id", id.c_str(), nullptr);
    return !Failed(error, "the keyring refused to clear");
}

void Disable() {
    std::lock_guard lock(mutex);
    disabled = true;
}

void Enable() {
    std::lock_guard lock(mutex);
    disabled = false;
    state = State::Unknown;
}

}  // namespace Engine::Keyring
