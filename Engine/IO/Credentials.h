#pragma once
// The protected credential store ("token", "refreshToken", "user"). Values are encrypted with
// libsodium's secretbox under a random key; the encrypted values live in <data>/credentials.enc.
// The key lives in the session's Secret Service keyring when one answers (one item per data folder;
// a key file found then moves there), else in <data>/keystore/credentials.key (mode 0600, folder
// 0700). No value is ever logged.
// A store that cannot be decrypted (lost or changed key, damaged file) reads as empty, with a
// warning, and is replaced by the next Set.
#include <string>

namespace Engine {

class Credentials {
public:
    // Empty when the key is absent.
    static std::string Get(const std::string& key);
    // False (and an error line without the value) when the store could not be written.
    static bool Set(const std::string& key, const std::string& value);
    static bool Delete(const std::string& key);
    static bool Has(const std::string& key);

    // Files, in the current data folder.
    static std::string FilePath();
    static std::string KeyPath();
    // The keyring item that holds the key of the current data folder.
    static std::string KeyringId();
};

}  // namespace Engine
