#pragma once
// Secrets in the desktop session's Secret Service keyring, when one answers on the session bus.
// Items are found by an id (one item per id) under the app's schema. Every call blocks until the
// service answers; without a session bus or libsecret (opened by the first probe), or after Disable,
// nothing is asked and every call fails.
// No secret is ever logged.
#include <optional>
#include <string>

namespace Engine::Keyring {

// Whether a keyring answers (asked once per process, again after Enable).
bool Available();
// None when there is no such item or no keyring.
std::optional<std::string> Lookup(const std::string& id);
// Creates or replaces the item in the default collection; false when the keyring refused.
bool Store(const std::string& id, const std::string& label, const std::string& secret);
// True when no such item remains.
bool Clear(const std::string& id);

// Unit tests keep off the session's real keyring (Disable) or ask again for a test one (Enable).
void Disable();
void Enable();

}  // namespace Engine::Keyring
