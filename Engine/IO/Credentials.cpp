/*
 * Keeps small secrets as one JSON object in memory and rewrites the whole encrypted file after a
 * change. The public calls take the store's lock first and then run EnsureLoaded, which reads the
 * key and decrypts the file once per data folder. Set and Delete finish in Persist, which gets or
 * creates the key before it encrypts, so a file is not written under a key that was not stored.
 * Key bytes and decrypted text are wiped from their temporary buffers after use.
 */
#include "Engine/IO/Credentials.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>

#include <sodium.h>

#include "Engine/Core/Console.h"
#include "Engine/Core/Json.h"
#include "Engine/IO/Files.h"
#include "Engine/IO/Keyring.h"

namespace Engine {
namespace {

// File layout: magic, nonce, secretbox(JSON object of key to value).
constexpr char kMagic[4] = {'K', 'V', 'C', '1'};
constexpr std::size_t kHeader = sizeof kMagic + crypto_secretbox_NONCEBYTES;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// One state for the process, guarded by mutex. The key bytes count only while hasKey is true;
// after a failed read they may be partly filled.
struct Store {
    std::mutex mutex;
    std::string loadedFor;  // data folder the state belongs to
    bool hasKey = false;
    bool keyRead = false;  // LoadKey was tried for this folder
    Key key{};
    Json values = Json::object();

    void Wipe() {
        sodium_memzero(key.data(), key.size());
        hasKey = false;
        keyRead = false;
        values = Json::object();
    }
};

// Allocated once and not destroyed, so the store still works for code that runs during static
// destruction.
Store& GetStore() {
    static Store* store = new Store();
    return *store;
}

bool SodiumReady() {
    static const bool ready = sodium_init() >= 0;
    if (!ready) Console::Error("Credentials: the crypto library could not start");
    return ready;
}

bool ReadKey(Store& s, const std::string& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return false;
    bool ok = bytes->size() == s.key.size();
    if (ok) std::memcpy(s.key.data(), bytes->data(), s.key.size());
    // Wiped on both outcomes, before the size check can return, so the heap keeps no copy of the
    // key.
    sodium_memzero(bytes->data(), bytes->size());
    if (!ok) {
        Console::Warning("Credentials: the key file is damaged; stored credentials cannot be read");
        return false;
    }
    struct stat st {};
    // Any permission bit for group or others is taken away: 0644 & 077 is 044, not zero, so the
    // file becomes 0600.
    if (::stat(path.c_str(), &st) == 0 && (st.st_mode & 077) != 0) ::chmod(path.c_str(), 0600);
    return true;
}

// The key as base64 text in the keyring.
bool StoreKeyInKeyring(const Store& s) {
    std::string text(sodium_base64_encoded_len(s.key.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), s.key.data(), s.key.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length counts the closing NUL: a 32-byte key needs 45 bytes, of which 44 are
    // text. The resize drops the NUL before the text goes to the keyring.
    text.resize(std::strlen(text.c_str()));
    bool ok = Keyring::Store(Credentials::KeyringId(), "Korvanta credential key", text);
    sodium_memzero(text.data(), text.size());
    return ok;
}

// Takes the text by value so that it can wipe its own buffer. The decoded length must match
// exactly, since a shorter key would leave old bytes at the end of s.key.
bool ReadKeyFromKeyring(Store& s, std::string text) {
    std::size_t length = 0;
    bool ok = sodium_base642bin(s.key.data(), s.key.size(), text.data(), text.size(), nullptr, &length, nullptr,
                                sodium_base64_VARIANT_ORIGINAL) == 0 &&
              length == s.key.size();
    sodium_memzero(text.data(), text.size());
    if (!ok) Console::Warning("Credentials: the key in the keyring is damaged; stored credentials cannot be read");
    return ok;
}

// The key from the keyring when the session has one, else from the key file. A key file found
// while a keyring answers moves into the keyring.
bool LoadKey(Store& s) {
    if (!Keyring::Available()) return ReadKey(s, Credentials::KeyPath());
    if (auto text = Keyring::Lookup(Credentials::KeyringId())) return ReadKeyFromKeyring(s, std::move(*text));
    if (!ReadKey(s, Credentials::KeyPath())) return false;
    // The file goes only after the keyring has accepted the key. If storing fails, the file stays
    // and is still the place the key is read from.
    if (StoreKeyInKeyring(s)) Files::Delete(Credentials::KeyPath());
    return true;
}

void Decrypt(Store& s, const std::vector<std::uint8_t>& file) {
    // The shortest valid file is 4 bytes of magic, a 24-byte nonce and a 16-byte authentication
    // tag, 44 in all. Without this check the length subtractions below could wrap around.
    if (file.size() < kHeader + crypto_secretbox_MACBYTES || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        Console::Warning("Credentials: the credential file is damaged; starting empty");
        return;
    }
    const unsigned char* nonce = file.data() + sizeof kMagic;
    const unsigned char* cipher = file.data() + kHeader;
    std::size_t cipherLen = file.size() - kHeader;
    std::string plain(cipherLen - crypto_secretbox_MACBYTES, '\0');
    // Opening checks the authentication tag, so a wrong key or a changed byte fails here and
    // s.values stays empty.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher, cipherLen, nonce,
                                   s.key.data()) != 0) {
        Console::Warning("Credentials: the credential file does not match its key; starting empty");
        return;
    }
    // With exceptions off, bad JSON gives a value that is not an object, which the check below
    // catches.
    Json parsed = Json::parse(plain, nullptr, false);
    sodium_memzero(plain.data(), plain.size());
    if (parsed.is_object()) s.values = std::move(parsed);
    else Console::Warning("Credentials: the credential file is damaged; starting empty");
}

// Caller holds the lock.
void EnsureLoaded(Store& s) {
    const std::string& data = Files::DataPath();
    if (s.loadedFor == data) return;
    s.Wipe();
    // Set before the steps that can fail, so a failed load is not tried again on each call, only
    // after the data folder changes.
    s.loadedFor = data;
    if (!SodiumReady()) return;
    // Without a credential file the key (and the keyring) waits until something is stored.
    auto file = Files::ReadBytes(Credentials::FilePath());
    if (!file) return;
    s.hasKey = LoadKey(s);
    s.keyRead = true;
    if (s.hasKey) Decrypt(s, *file);
    else Console::Warning("Credentials: the key is missing; stored credentials cannot be read");
}

// Looks for an existing key before making one, as EnsureLoaded skips the key when there is no
// credential file. If that search fails, a new random key is made, and the file Persist then
// writes replaces what the old key protected.
bool EnsureKey(Store& s) {
    if (s.hasKey) return true;
    if (!s.keyRead) {
        s.keyRead = true;
        if ((s.hasKey = LoadKey(s))) return true;
    }
    randombytes_buf(s.key.data(), s.key.size());
    if (Keyring::Available() && StoreKeyInKeyring(s)) {
        s.hasKey = true;
        return true;
    }
    const std::string path = Credentials::KeyPath();
    if (!Files::CreatePrivateDirectory(Files::Combine(Files::DataPath(), "keystore"))) {
        Console::Error("Credentials: cannot create the key store");
        return false;
    }
    if (!Files::WritePrivateBytes(path, s.key.data(), s.key.size())) return false;
    // Set only once the key is stored; after a failed write the next call draws a new one.
    s.hasKey = true;
    return true;
}

bool Persist(Store& s) {
    if (!SodiumReady() || !EnsureKey(s)) return false;
    std::string plain = s.values.dump();
    std::vector<std::uint8_t> file(kHeader + crypto_secretbox_MACBYTES + plain.size());
    std::memcpy(file.data(), kMagic, sizeof kMagic);
    unsigned char* nonce = file.data() + sizeof kMagic;
    // A nonce must not repeat under the same key, so each write draws a new random one and stores
    // it in the clear in the header.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(file.data() + kHeader, reinterpret_cast<const unsigned char*>(plain.data()),
                          plain.size(), nonce, s.key.data());
    sodium_memzero(plain.data(), plain.size());
    if (Files::WritePrivateBytes(Credentials::FilePath(), file.data(), file.size())) return true;
    Console::Error("Credentials: the credential store could not be written");
    return false;
}

}  // namespace

std::string Credentials::FilePath() { return Files::Combine(Files::DataPath(), "credentials.enc"); }
std::string Credentials::KeyPath() { return Files::Combine(Files::DataPath(), "keystore/credentials.key"); }
std::string Credentials::KeyringId() {
    std::error_code error;
    // Made absolute and normalized so that "data" and "./data" share one item. Symbolic links are
    // not resolved. Changing this text would make keys already in the keyring impossible to find.
    auto folder = std::filesystem::absolute(Files::DataPath(), error);
    return "credentials-key:" + (error ? Files::DataPath() : folder.lexically_normal().string());
}

std::string Credentials::Get(const std::string& key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    // A value that is not a string reads as empty, though Has still reports it.
    return it != s.values.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool Credentials::Set(const std::string& key, const std::string& value) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // The value is in memory before the write, so Get returns it even when Persist reports false.
    s.values[key] = value;
    return Persist(s);
}

bool Credentials::Delete(const std::string& key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Deleting an absent key succeeds without touching the file or creating a key.
    if (s.values.erase(key) == 0) return true;
    return Persist(s);
}

bool Credentials::Has(const std::string& key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.contains(key);
}

}  // namespace Engine
