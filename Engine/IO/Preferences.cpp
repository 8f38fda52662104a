/*
 * Keeps the preferences as one JSON object in memory and rewrites the whole file after a change.
 * Getters take a copy of the value through Get, check its kind outside the lock and fall back when
 * it does not fit. Setters go through Set, which changes the object and writes it in one locked
 * step. Both reach the object through Values, which loads it when the file path differs from the
 * one last loaded and so also gives Write its target.
 */
#include "Engine/IO/Preferences.h"

#include <climits>
#include <mutex>

#include "Engine/Core/Console.h"
#include "Engine/Core/Json.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Files.h"

namespace Engine {
namespace {

struct Store {
    std::mutex mutex;
    std::string loadedFrom;  // file the values came from; reloaded when the data folder changes
    Json values = Json::object();
};

Store& GetStore() {
    // Never deleted, so the store stays usable while other statics are destroyed at exit.
    static Store* store = new Store();
    return *store;
}

bool IsInt(const Json& v) {
    // Numbers beyond int count as another kind instead of being cut down: 2147483648 is INT_MAX +
    // 1 and yields the default. Unsigned values are compared as unsigned, since a huge one would
    // turn negative as long long.
    if (v.is_number_unsigned()) return v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX);
    if (!v.is_number_integer()) return false;
    auto n = v.get<long long>();
    return n >= INT_MIN && n <= INT_MAX;
}

// Caller holds the lock.
Json& Values(Store& s) {
    std::string path = Preferences::FilePath();
    if (s.loadedFrom == path) return s.values;
    // Set before reading, so a missing or broken file is not read again on each call.
    s.loadedFrom = path;
    s.values = Json::object();
    Files::RemoveStaleTemps(path);  // left by a kill mid-save
    auto text = Files::ReadText(path);
    if (!text) return s.values;
    // With exceptions off, bad text gives a discarded value, which is no object and takes the else
    // branch, as a valid JSON array does.
    Json parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_object()) {
        s.values = std::move(parsed);
    } else {
        // Keep the unreadable file aside rather than overwrite it with the next change.
        Files::Copy(path, path + ".bad");
        Console::Warning("Preferences: " + path + " is unreadable; starting empty (kept as prefs.json.bad)");
    }
    return s.values;
}

void Write(Store& s) { Files::WriteText(s.loadedFrom, s.values.dump(2)); }

template <class T>
void Set(const std::string& key, T&& value) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    Values(s)[key] = std::forward<T>(value);
    Write(s);
}

// The value under key, or null.
Json Get(const std::string& key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    auto& values = Values(s);
    auto it = values.find(key);
    return it == values.end() ? Json() : *it;
}

// Forgets the loaded values: the next use reads the file again (every change is already written).
void Forget() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    // An empty path matches no file path, which forces the reload.
    s.loadedFrom.clear();
    s.values = Json::object();
}

const ResetEntry kReset{"Preferences", ResetRank::kServices + 4, &Forget};

}  // namespace

std::string Preferences::FilePath() { return Files::Combine(Files::DataPath(), "prefs.json"); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    Json v = Get(key);
    return v.is_string() ? v.get<std::string>() : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int Preferences::GetInt(const std::string& key, int defaultValue) {
    Json v = Get(key);
    return IsInt(v) ? v.get<int>() : defaultValue;
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

std::vector<int> Preferences::GetIntArray(const std::string& key) {
    Json v = Get(key);
    std::vector<int> out;
    if (!v.is_array()) return out;
    for (const auto& e : v) {
        // One wrong element empties the whole result: [1, "a", 3] gives {}, not {1, 3}.
        if (!IsInt(e)) return {};
        out.push_back(e.get<int>());
    }
    return out;
}

void Preferences::SetIntArray(const std::string& key, const std::vector<int>& values) { Set(key, Json(values)); }

std::vector<std::string> Preferences::GetStringArray(const std::string& key) {
    Json v = Get(key);
    std::vector<std::string> out;
    if (!v.is_array()) return out;
    for (const auto& e : v) {
        if (!e.is_string()) return {};
        out.push_back(e.get<std::string>());
    }
    return out;
}

void Preferences::SetStringArray(const std::string& key, const std::vector<std::string>& values) {
    Set(key, Json(values));
}

// A stored JSON null counts as missing, because Get returns null for both.
bool Preferences::HasKey(const std::string& key) { return !Get(key).is_null(); }

void Preferences::DeleteKey(const std::string& key) {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    if (Values(s).erase(key) > 0) Write(s);
}

void Preferences::DeleteAll() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    Values(s) = Json::object();
    Write(s);
}

void Preferences::Save() {
    auto& s = GetStore();
    std::lock_guard lock(s.mutex);
    // Loads the file first if needed; without this, Write could aim at an empty or outdated path.
    Values(s);
    Write(s);
}

}  // namespace Engine
