#pragma once
// The persistent preference store: strings, integers, integer arrays and string arrays under a key,
// kept in "prefs.json" of the data folder. Every change is written at once (atomically), so a set
// value survives a crash or a quit. A getter asked for a kind the key does not hold returns the
// default. Secrets do not belong here: use Credentials.
#include <string>
#include <vector>

namespace Engine {

class Preferences {
public:
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);

    // Empty when the key is missing or holds another kind.
    static std::vector<int> GetIntArray(const std::string& key);
    static void SetIntArray(const std::string& key, const std::vector<int>& values);
    static std::vector<std::string> GetStringArray(const std::string& key);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& values);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes the store again (changes are already written; kept for callers that save on quit).
    static void Save();

    // The file, in the current data folder.
    static std::string FilePath();
};

}  // namespace Engine
