/*
 * Serves database content from a memory cache and, once Init has bound a story, from one JSON file
 * per database. Load is the common way in: it returns cached content or reads, checks and caches
 * the file. Table and the static Set and Save change memory only, while Insert, Update, Delete and
 * the one-argument Save also reach the files. State is shared by the whole process through
 * Singleton and has no locking, so calls must not overlap between threads.
 */
#include "Render/Database/LocalDb.h"

#include <stdexcept>
#include <variant>

#include <fmt/format.h>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Console.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/IO/Files.h"

namespace Render::Database {
namespace {

// The UTF-8 byte order mark: WriteFile puts it in front of the text and ParseContent takes it off.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Database content: an object whose every value is an array of objects.
bool IsContent(const Engine::Json& j) {
    if (!j.is_object()) return false;
    for (const auto& [name, rows] : j.items()) {
        if (!rows.is_array()) return false;
        for (const auto& row : rows)
            if (!row.is_object()) return false;
    }
    return true;
}

// The content of a database file's text; the error text when it is not database content.
std::variant<Engine::Json, std::string> ParseContent(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    // Checked after the mark is removed, so a file holding nothing but the mark also counts as an
    // empty database.
    if (Engine::Ascii::IsBlank(text)) return Engine::Json::object();
    try {
        auto j = Engine::Json::parse(text);
        if (!IsContent(j)) return std::string("the content is not an object of tables holding row objects");
        return j;
    } catch (const Engine::Json::exception& e) {
        // Bad syntax becomes the error alternative of the variant, so callers need no exception
        // handling.
        return std::string(e.what());
    }
}

}  // namespace

LocalDb::LocalDb() : baseSavePath(Engine::Files::DataPath()), uncached_(Engine::Json::object()) {}

LocalDb& LocalDb::Singleton() {
    // Never deleted, so it can still be used while other static objects are destroyed at exit.
    static LocalDb* instance = new LocalDb();
    return *instance;
}

namespace {
const Engine::ResetEntry kReset{"LocalDb", Engine::ResetRank::kProgramData, [] { LocalDb::Singleton().Reset(); }};
}  // namespace

std::string LocalDb::PlainName(std::string_view uuid) {
    std::string out(uuid);
    // Works byte by byte: "a/b.c" becomes "a_b_c", and a letter stored as two UTF-8 bytes becomes
    // two underscores.
    for (char& c : out) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) c = '_';
    }
    return out;
}

void LocalDb::Init(const std::string& uuid) {
    auto& db = Singleton();
    std::string base = Engine::Files::Combine(Engine::Files::DataPath(), PlainName(uuid));
    // Must run before baseSavePath is overwritten, as it compares the two. Binding the same story
    // again keeps the cache with its unsaved changes. The bound_ test also drops content cached
    // before the first binding.
    if (!db.bound_ || base != db.baseSavePath) db.cacheDb_.Destroy();
    db.baseSavePath = std::move(base);
    db.bound_ = true;
}

// Base "/data/abc" and name "db" give "/data/abc-db".
std::string LocalDb::FilePath(const std::string& name) const { return baseSavePath + "-" + name; }

std::optional<Engine::Json> LocalDb::Get(const std::string& filename) {
    const auto* content = Peek(filename);
    if (!content) return std::nullopt;
    return *content;
}

const Engine::Json* LocalDb::Peek(const std::string& filename) {
    const auto& content = Singleton().Load(filename);
    // Content that could not be loaded arrives as an empty object, not as null. Null means that
    // something other than an object was cached.
    return content.is_object() ? &content : nullptr;
}

Engine::Json& LocalDb::Table(const std::string& filename, const std::string& table) {
    auto& db = Singleton();
    // Brings the rows of the file into the cache first; otherwise the edits would start from empty
    // content and a later save would lose those rows.
    db.Load(filename);
    Engine::Json* content = db.cacheDb_.Find(filename);
    if (!content) {
        // Not cached (no binding yet, or a damaged file): the writes start from empty content.
        db.cacheDb_.Update(filename, Engine::Json::object());
        content = db.cacheDb_.Find(filename);
    }
    if (!content->is_object()) *content = Engine::Json::object();
    // The index operator adds a null entry for a missing table, which the next step turns into a
    // list.
    auto& rows = (*content)[table];
    if (!rows.is_array()) rows = Engine::Json::array();
    return rows;
}

Engine::Json LocalDb::Set(const std::string& filename, const Engine::Json& value) {
    Singleton().cacheDb_.Update(filename, value);
    return value;
}

void LocalDb::Save(const std::string& filename, const Engine::Json& json) { Set(filename, json); }

void LocalDb::Save(const std::string& filename) {
    // A copy, because Load returns a reference into the cache entry that Update then assigns.
    Engine::Json content = Load(filename);
    Update(filename, content);
}

const Engine::Json& LocalDb::Load(const std::string& query) {
    // The cache comes before the binding check, so content set in memory can be read even when no
    // story is bound.
    if (const auto* cached = cacheDb_.Find(query)) return *cached;
    uncached_ = Engine::Json::object();
    if (!bound_) return uncached_;
    const auto path = FilePath(query);
    Engine::Files::RemoveStaleTemps(path);  // left by a kill mid-save
    auto text = Engine::Files::ReadText(path);
    // No text but an existing file means a failed read. This result is not cached, so the next
    // call tries the file again.
    if (!text && Engine::Files::Exists(path)) {
        Engine::Console::Error(fmt::format("cannot read the database file {0} query={1}", path, query));
        return uncached_;
    }
    // A missing file is parsed as the default "{}" and cached, so it is not looked for again until
    // the cache is dropped.
    auto parsed = ParseContent(text ? *text : std::string(_defaultJsonStr));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        Engine::Console::Error(fmt::format("{0} query={1}", *error, query));
        return uncached_;
    }
    cacheDb_.Update(query, std::get<Engine::Json>(parsed));
    return *cacheDb_.Find(query);
}

// Load always returns some content, so the result is never empty, even for an unknown name.
std::optional<Engine::Json> LocalDb::Select(const std::string& query) { return Load(query); }

void LocalDb::Insert(const std::string& query, const Engine::Json& data) {
    cacheDb_.Insert(query, data);
    // Cache and file are checked separately, and neither is replaced when it already exists.
    if (bound_ && !Engine::Files::Exists(FilePath(query))) WriteFile(query, data);
}

void LocalDb::Update(const std::string& query, const Engine::Json& data) {
    // Memory changes first, so the new content stays cached even when writing the file throws.
    cacheDb_.Update(query, data);
    if (bound_) WriteFile(query, data);
}

void LocalDb::Delete(const std::string& query) {
    cacheDb_.Delete(query);
    if (!bound_) return;
    auto path = FilePath(query);
    // A missing file is no error. When the deletion fails, the cached content has already been
    // dropped.
    if (Engine::Files::Exists(path) && !Engine::Files::Delete(path))
        throw std::runtime_error("cannot delete the database file " + path);
}

void LocalDb::Destroy() {
    // The story is left: its content is read again from its files, which stay bound until the next Init.
    cacheDb_.Destroy();
}

void LocalDb::Reset() {
    cacheDb_.Destroy();
    // Stops all file access until the next Init.
    bound_ = false;
    baseSavePath = Engine::Files::DataPath();
}

void LocalDb::WriteFile(const std::string& query, const Engine::Json& data) {
    const auto path = FilePath(query);
    // A file that cannot be read or does not hold database content is kept once as <name>.bad
    // before it is replaced, so the slots and settings in it can still be recovered.
    if (Engine::Files::Exists(path)) {
        const auto old = Engine::Files::ReadText(path);
        if (!old || std::holds_alternative<std::string>(ParseContent(*old))) {
            const auto bad = path + ".bad";
            const char* what = old ? "damaged" : "unreadable";
            // A failed copy throws before anything is written, which leaves the old file as it
            // was.
            if (!Engine::Files::Copy(path, bad))
                throw std::runtime_error(fmt::format("cannot keep the {0} database file as {1}", what, bad));
            Engine::Console::Error(fmt::format("{0} database file {1} kept as {2}", what, path, bad));
        }
    }
    std::string text(kBom);
    // Indents by two spaces and keeps non-ASCII text as it is. Invalid UTF-8 is written as the
    // replacement character, where the default handler would throw and the save would fail.
    text += data.dump(2, ' ', false, Engine::Json::error_handler_t::replace);
    if (!Engine::Files::WriteText(path, text)) throw std::runtime_error("cannot write the database file " + path);
}

}  // namespace Render::Database
