#pragma once
// The story's variable store: reads and writes one stored value by db path ("sys.env.music.1"),
// installs the game database from the schema of the game data, rebuilds the CG table, writes and
// loads save slots and keeps the story language in the env row. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Json.h"
#include "Render/Database/DataAccessObject.h"
#include "Render/Models/Db/Cache.h"
#include "Render/Models/Db/PathStruct.h"
#include "Render/Structs/DbSchema.h"
#include "Render/Structs/Element.h"
#include "Render/Structs/Job.h"

namespace Render {

class Game;

class Db {
public:
    // The built-in 1 x 1 PNG that stands for a missing snapshot.
    static constexpr const char* kEmptySnapshot =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNk+A8AAQUBAScY42YAAAAASUVORK5CYII=";

    static Cache _cache;
    static std::map<std::string, PathStruct> _cachedPath;
    static Map<DbSchema> _dbConfig;

    // The completed path: a bare field is table "base" of "db", row 1; "t.f" is db.t.f.1;
    // "d.t.f" is d.t.f.1; five or more parts give "". Characters other than letters, digits, "_",
    // "." and "/" are dropped first.
    static std::string FormatPath(std::string_view path, char separator = '.');
    static PathStruct PathParse(const std::string& path, char separator = '.');
    // The table's access object: any table of "db"; save, env, cg and game_log of "sys".
    static std::unique_ptr<Database::DataAccessObject> GetDao(const std::string& dbName, const std::string& table);

    // A copy of the stored value (or of the schema default); none when nothing is there.
    static std::optional<Engine::Json> Get(const std::string& path, bool needTranslate = false);
    // Writes by the schema rules and returns what was stored; none when nothing was written.
    static std::optional<Engine::Json> Set(const std::string& path, const Engine::Json& value);

    static void Install(const Map<DbSchema>& dbConfig, bool init = true);
    static void Init(const Map<DbSchema>& dbConfig);
    static void InstallCg(const Game& model);

    static std::string SetCurrentSceneUuid(const std::string& uuid);
    static std::string SetCurrentSnapshot(const std::string& url);
    static void Save(const std::string& key, const std::vector<Element>& sounds);
    static std::optional<Engine::Json> Load(const std::string& key);
    static std::optional<Engine::Json> HasSaveKey(const std::string& key);

    static Engine::Json SetLanguage(const std::string& language, const std::string& selectLanguage);
    static std::optional<std::string> GetLanguage();
    static void SetCgUnlock(const std::string& uuid);

    // The db job: the translated, evaluated text of from.from stored at `to`.
    static void RunJob(const Job& job, const Engine::Json* parameter);

private:
    static const DbSchemaProperty* SchemaProperty(const std::string& table, const std::string& field);
};

}  // namespace Render
