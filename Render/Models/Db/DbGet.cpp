// The reading half of Db: paths, access objects, values, slots and the language.
#include "Render/Models/Db/Db.h"

#include "Engine/Core/ResetRegistry.h"
#include "Render/Database/Sys/Cg.h"
#include "Render/Database/Sys/Env.h"
#include "Render/Database/Sys/GameLog.h"
#include "Render/Database/Sys/Save.h"
#include "Render/Models/I18n.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Regex.h"

namespace Render {

// SetCurrentSceneUuid and SetCurrentSnapshot fill their parts while the story runs; Save adds the
// tables, sounds and key, then writes the slot from it.
Cache Db::_cache;
std::map<std::string, PathStruct> Db::_cachedPath;
// Null until Install runs and again after a reset; SchemaProperty then finds nothing, so Get has
// no defaults to fall back on and Set writes no game field.
Map<DbSchema> Db::_dbConfig;

namespace {
// The schema and the values read through it (the path cache only memoises parsing).
const Engine::ResetEntry kReset{"Db", Engine::ResetRank::kProgramState, [] {
    Db::_dbConfig = nullptr;
    Db::_cache = Cache{};
}};
}  // namespace

namespace {

// Gives at least one part: empty text yields one empty part, and "a..b" yields three, the middle
// one empty. FormatPath relies on this when it counts parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

// The split runs on the cleaned text, so the separator must be one of the kept characters. A path
// with nothing left after cleaning still counts as one part and becomes "db.base..1", whose field
// name is empty.
std::string Db::FormatPath(std::string_view path, char separator) {
    static const Regex kept(R"([\p{L}\p{Nd}_./]+)", Regex::Unicode);
    std::string clean;
    std::size_t at = 0;
    while (auto m = kept.Search(path, at)) {
        clean.append(path.substr(m->index, m->length));
        at = m->index + m->length;
    }

    const std::string sep(1, separator);
    switch (Split(clean, separator).size()) {
        case 1: return "db" + sep + "base" + sep + clean + sep + "1";
        case 2: return "db" + sep + clean + sep + "1";
        case 3: return clean + sep + "1";
        case 4: return clean;
        default: return "";
    }
}

PathStruct Db::PathParse(const std::string& path, char separator) {
    // The separator belongs to the key because the same text splits differently under another one.
    const std::string cacheKey = path + separator;
    if (auto it = _cachedPath.find(cacheKey); it != _cachedPath.end()) return it->second;
    PathStruct p;
    auto parts = Split(FormatPath(path, separator), separator);
    // "sys.env.music.1" becomes database "sys", table "env", field "music", id 1. A path of five
    // or more parts keeps the empty names and id 0, for which GetDao returns null; that result is
    // cached too.
    if (parts.size() == 4) {
        p.dbName = parts[0];
        p.tableName = parts[1];
        p.fieldName = parts[2];
        auto id = Engine::Invariant::ParseInt(parts[3]);
        // An id that is not a number or lies outside the int range becomes 0, so 99999999999 is
        // looked up as row 0.
        p.id = id && *id >= INT32_MIN && *id <= INT32_MAX ? static_cast<int>(*id) : 0;
    }
    _cachedPath.emplace(cacheKey, p);
    return p;
}

std::unique_ptr<Database::DataAccessObject> Db::GetDao(const std::string& dbName, const std::string& table) {
    if (dbName == "db") return std::make_unique<Database::DataAccessObject>(table);
    if (dbName != "sys") return nullptr;
    if (table == "save") return std::make_unique<Sys::Save>();
    if (table == "env") return std::make_unique<Sys::Env>();
    if (table == "cg") return std::make_unique<Sys::Cg>();
    if (table == "game_log") return std::make_unique<Sys::GameLog>();
    return nullptr;
}

// The pointer leads into the installed schema, so it must not be kept past the next Install or
// reset.
const DbSchemaProperty* Db::SchemaProperty(const std::string& table, const std::string& field) {
    if (!_dbConfig) return nullptr;
    auto schema = _dbConfig->find(table);
    if (schema == _dbConfig->end()) return nullptr;
    const auto& properties = schema->second.items.properties;
    if (!properties) return nullptr;
    auto property = properties->find(field);
    return property == properties->end() ? nullptr : &property->second;
}

std::optional<Engine::Json> Db::Get(const std::string& path, bool needTranslate) {
    auto p = PathParse(path);
    auto dao = GetDao(p.dbName, p.tableName);
    if (!dao) return std::nullopt;

    if (p.fieldName.find('/') != std::string::npos) {
        // A field holding "/" is a function call, not a column: "item./count" completes to
        // "db.item./count.1" and answers the row count of item. An unknown function is logged and
        // then looked up as a plain field.
        if (p.fieldName.substr(1) == "count") return static_cast<std::int64_t>(dao->Count());
        LogLog::Error("funcName not found!");
    }

    auto row = dao->FindById(p.id);
    if (!row) {
        LogLog::Debug("Db.Get null " + path);
        return std::nullopt;
    }
    auto value = row->find(p.fieldName);
    if (value == row->end() || value->is_null()) {
        // A stored null counts as missing. The schema default stands in only for a named field of
        // a game table whose row exists; a missing row has already returned none.
        if (p.dbName != "db" || IsBlank(p.fieldName)) return std::nullopt;
        const auto* property = SchemaProperty(p.tableName, p.fieldName);
        if (!property || property->defaultValue.is_null()) return std::nullopt;
        return property->defaultValue;
    }

    if (needTranslate && value->is_string()) {
        // The env language only decides whether to translate; Trans itself picks entries by
        // I18n::locale, which SetLanguage sets together with the env row.
        auto language = GetLanguage();
        if (language && !IsBlank(*language)) {
            List<I18nConfig> local;
            if (auto t = row->find("t"); t != row->end()) {
                // A row with a "t" column gets a list even if it stays empty, because Trans
                // returns the default text at once for a null list and would skip the game-wide
                // entries.
                local = MakeList<I18nConfig>();
                if (t->is_array())
                    for (const auto& entry : *t)
                        if (entry.is_object()) local->emplace_back(entry);
            }
            auto text = I18n::Trans(p.fieldName, local, value->get<std::string>());
            return text ? Engine::Json(*text) : Engine::Json();
        }
    }
    return *value;
}

std::optional<Engine::Json> Db::HasSaveKey(const std::string& key) {
    // Hands back the whole slot row rather than a flag; Load reads the saved tables from it.
    return Sys::Save().FindOne({{"key", key}});
}

std::optional<std::string> Db::GetLanguage() {
    auto env = Sys::Env().FindById(1);
    if (!env) return std::nullopt;
    auto language = env->find("language");
    // An empty string means the env row exists without a language, while none means that the row
    // itself is missing.
    return language == env->end() ? std::string() : JSON::ToText(*language);
}

}  // namespace Render
