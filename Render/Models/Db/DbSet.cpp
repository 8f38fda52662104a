// The writing half of Db: values by the schema rules, the game database, the CG table, save
// slots, the language and db jobs.
#include "Render/Models/Db/Db.h"

#include "Engine/Core/DateTime.h"
#include "Render/Database/LocalDb.h"
#include "Render/Database/Rows.h"
#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/Env.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Models/Game.h"
#include "Render/Models/I18n.h"
#include "Render/Models/TypeString.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Long.h"
#include "Render/Utils/Number.h"
#include "Engine/Core/Utf8.h"

namespace Render {
namespace {

// The value as a schema property of the game database holds it; none when the field is not written.
std::optional<Engine::Json> Conform(const DbSchemaProperty& property, const Engine::Json& value) {
    // A property without a type is treated as not writable, and Set then leaves the row alone.
    if (!property.type) return std::nullopt;
    if (*property.type == "integer") {
        std::int64_t n = Number::FromString(JSON::ToText(value));
        // Out-of-range numbers are clamped, not refused: with minimum 0 and maximum 100, 120 is
        // stored as 100 and -5 as 0. A blank bound is no bound.
        if (auto min = property.minimumStr(); !IsBlank(min) && n < Long::FromString(*min)) return Long::FromString(*min);
        if (auto max = property.maximumStr(); !IsBlank(max) && n > Long::FromString(*max)) return Long::FromString(*max);
        return n;
    }
    if (*property.type == "string") {
        auto max = property.maxLengthStr();
        if (IsBlank(max)) return value;
        int limit = Number::FromString(*max);
        if (limit < 0) return value;  // no bound
        std::string text = JSON::ToText(value);
        // The limit counts code points, not bytes, so a cut cannot split a UTF-8 character: with a
        // limit of 3, "héllo" becomes "hél". A value that fits is returned as it came, keeping its
        // JSON type, while a cut one becomes a string.
        std::u32string points = Engine::Utf8::Decode(text);
        if (points.size() <= static_cast<std::size_t>(limit)) return value;
        return Engine::Utf8::Encode(std::u32string_view(points).substr(0, static_cast<std::size_t>(limit)));
    }
    return value;
}

// Copies of the rows that are objects.
Engine::Json ObjectRows(const Engine::Json& rows) {
    // Input that is not an array ends as an empty array, so what gets stored is a list of objects
    // in any case.
    Engine::Json out = Engine::Json::array();
    if (rows.is_array())
        for (const auto& row : rows)
            if (row.is_object()) out.push_back(row);
    return out;
}

}  // namespace

// The two databases follow different rules. A "sys" row takes the value unchecked and may be
// created here; a "db" row must already exist, and its value passes through Conform. The return
// value is what was handed to the store, so callers see a clamped or shortened value.
std::optional<Engine::Json> Db::Set(const std::string& path, const Engine::Json& value) {
    auto p = PathParse(path);
    auto dao = GetDao(p.dbName, p.tableName);
    if (!dao) return std::nullopt;
    const bool system = p.dbName == "sys";

    auto row = dao->FindById(p.id);
    if (!row) {
        if (!system) {
            LogLog::Debug("Db.Set key not exists " + path);
            return std::nullopt;
        }
        // Only tables with a create rule get new rows; slots and history rows are made elsewhere.
        if (!dao->CanCreate()) return std::nullopt;
        // The id is part of the new row as well as of the match, so the next FindById with the
        // same path can find it.
        dao->UpdateOrCreateOne({{"id", p.id}}, {{"id", p.id}, {p.fieldName, value}});
        return value;
    }

    auto field = row->find(p.fieldName);
    // A null field counts as absent, as it does in Get. It decides whether updated_at joins the
    // write: only the first value of a field in a table with a create rule brings the time stamp
    // along.
    const bool absent = field == row->end() || field->is_null();
    if (system) {
        Engine::Json fields = {{p.fieldName, value}};
        if (absent && dao->CanCreate()) fields["updated_at"] = Engine::DateTime::Now().ToIso8601();
        dao->UpdateById(p.id, fields);
        return value;
    }

    // The game database: only fields that the schema declares with a type are written.
    const auto* property = SchemaProperty(p.tableName, p.fieldName);
    if (!property) return std::nullopt;
    auto stored = Conform(*property, value);
    if (!stored) return std::nullopt;
    dao->UpdateById(p.id, {{p.fieldName, *stored}});
    // Returns the conformed value, which can differ from the argument: 120 written to a field with
    // maximum 100 comes back as 100.
    return stored;
}

// Puts the game tables named in the schema back to their default rows and empties the history, so
// running it discards the progress held there. Save slots, the env row and the CG table are not
// touched.
void Db::Install(const Map<DbSchema>& dbConfig, bool /*init*/) {
    LogLog::Debug("db schema change, initialize game db...");
    // Init works from its argument; this copy is for the later Get and Set calls, which take
    // defaults, types and bounds from it.
    _dbConfig = dbConfig;
    Init(dbConfig);
}

void Db::Init(const Map<DbSchema>& dbConfig) {
    if (dbConfig) {
        for (const auto& [table, schema] : *dbConfig) {
            // A table without default rows is still set, to an empty list. Tables that the schema
            // does not name keep their content, and a null schema leaves only the history to be
            // cleared.
            Engine::Json rows = Engine::Json::array();
            if (schema.defaultValue)
                for (const auto& row : *schema.defaultValue) rows.push_back(row);
            Database::DataAccessObject(table).Set(ObjectRows(rows));
        }
    }
    Sys::GameLog().Set(Engine::Json::array());
}

// Rebuilds the table from the game data and carries the unlock flags over by uuid. If the first of
// three entries is dropped, the second moves up to id "1" but keeps its own flag. Entries gone
// from the game data lose their row.
void Db::InstallCg(const Game& /*model*/) {
    Sys::Cg cg;
    // The old rows have to be read before the final Set overwrites them, or the flags would be
    // lost.
    const Engine::Json current = cg.Get();
    Engine::Json rows = Engine::Json::array();
    const auto& entries = Game::GetData().cg;
    int n = 0;
    if (entries) {
        for (const auto& entry : *entries) {
            ++n;
            const std::string uuid = entry.uuid.value_or("");
            bool unlock = false;
            // The first old row with the same uuid decides, and later duplicates are ignored. With
            // no match the entry starts locked.
            for (const auto& old : current) {
                auto oldUuid = old.find("uuid");
                if (oldUuid == old.end() || JSON::ToText(*oldUuid) != uuid) continue;
                auto oldUnlock = old.find("unlock");
                unlock = oldUnlock != old.end() && Database::Rows::Bool(*oldUnlock);
                break;
            }
            Engine::Json row = Fields::WriteFields(entry);
            // Set after the entry's own fields, so that these values win over fields of the same
            // name. The id is the position in the list, counted from 1 and stored as text.
            row["id"] = std::to_string(n);
            row["unlock"] = unlock;
            rows.push_back(std::move(row));
        }
    }
    cg.Set(std::move(rows));
}

std::string Db::SetCurrentSceneUuid(const std::string& uuid) {
    _cache.currentSceneUuid = uuid;
    return uuid;
}

std::string Db::SetCurrentSnapshot(const std::string& url) {
    _cache.snapshot = IsBlank(url) ? std::string(kEmptySnapshot) : url;
    return _cache.snapshot;
}

// The scene uuid and snapshot come from the cache, so both setters must have run before this call.
// The row is matched by key: saving under a key in use updates that slot instead of adding a
// second one.
void Db::Save(const std::string& key, const std::vector<Element>& sounds) {
    Engine::Json tables = Engine::Json::object();
    // The rows are copied, so later changes to the live tables do not reach the slot. Without game
    // content the slot gets an empty set of tables.
    if (const auto* content = Database::LocalDb::Peek("db"))
        for (const auto& [table, rows] : content->items()) tables[table] = ObjectRows(rows);
    _cache.app.db = std::move(tables);
    _cache.app.game_log = Sys::GameLog().Get();
    _cache.key = key;
    _cache.sounds = Engine::Json::array();
    for (const auto& sound : sounds) _cache.sounds.push_back(Fields::WriteFields(sound));

    Engine::Json row = {
        {"currentSceneUuid", _cache.currentSceneUuid},
        {"snapshot", _cache.snapshot},
        {"key", key},
        {"app", {{"db", _cache.app.db}, {"game_log", _cache.app.game_log}}},
        {"sounds", _cache.sounds},
    };
    Sys::Save().UpdateOrCreateOne({{"key", key}}, std::move(row));
}

// Restores only the game tables and the history. The scene uuid, snapshot and sounds are left for
// the caller to apply from the returned slot, and the cache is not changed.
std::optional<Engine::Json> Db::Load(const std::string& key) {
    auto slot = HasSaveKey(key);
    if (!slot) return std::nullopt;
    auto app = slot->find("app");
    // Both checks come before the first write, so a missing slot or one without an app object
    // leaves the running game as it was.
    if (app == slot->end() || !app->is_object()) return std::nullopt;

    Engine::Json tables = Engine::Json::object();
    if (auto db = app->find("db"); db != app->end() && db->is_object())
        for (const auto& [table, rows] : db->items()) tables[table] = ObjectRows(rows);
    // The whole database is set at once from the slot, with an empty one when the slot holds no
    // tables.
    Database::LocalDb::Set("db", tables);

    auto gameLog = app->find("game_log");
    // A slot without history clears the current one, so entries from the game played before do not
    // remain.
    Sys::GameLog().Set(gameLog == app->end() ? Engine::Json::array() : ObjectRows(*gameLog));
    return slot;
}

Engine::Json Db::SetLanguage(const std::string& language, const std::string& selectLanguage) {
    // Locale and env row change together: Trans reads the first, GetLanguage the second, and Get
    // needs both to translate.
    I18n::SetLocale(language);
    Sys::Env env;
    Engine::Json row = {{"id", 1}, {"language", language}, {"selectLanguage", selectLanguage}};
    // When the store gives no row back, the caller receives the row built here.
    return env.UpdateOrCreateOne({{"id", 1}}, row).value_or(row);
}

void Db::SetCgUnlock(const std::string& uuid) {
    if (uuid.empty()) return;
    // The flag set here is what InstallCg carries over when it rebuilds the table.
    Sys::Cg().UpdateOne({{"uuid", uuid}}, {{"unlock", true}});
}

void Db::RunJob(const Job& job, const Engine::Json* parameter) {
    if (IsBlank(job.to)) return;
    // Translation comes before evaluation, so expressions inside the translated text are evaluated
    // too. Set then applies the schema, which turns the text into a clamped number for an integer
    // field.
    std::string text = JSON::ToText(job.from.from);
    std::string translated = I18n::Trans("from.from", job.t, text).value_or("");
    std::string value = TypeString::Stringlize(translated, parameter, false, false);
    Set(*job.to, value);
}

}  // namespace Render
