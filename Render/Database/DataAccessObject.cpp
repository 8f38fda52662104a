/*
 * Finds, adds, changes and removes rows of one JSON table held in LocalDb. Reads go through View,
 * which creates nothing, and writes go through LocalDb::Table, which makes a missing table and
 * edits it in place. Searches yield a position rather than a reference, and the write that follows
 * uses it at once, before the table can change. Nothing here writes a file; that takes a LocalDb
 * save.
 */
#include "Render/Database/DataAccessObject.h"

#include <algorithm>

#include "Engine/Core/DateTime.h"
#include "Render/Database/LocalDb.h"
#include "Render/Database/Rows.h"
#include "Render/Utils/LogLog.h"

namespace Render::Database {
namespace {

const Engine::Json& EmptyList() {
    // Static, because View returns a reference that must outlive the call.
    static const Engine::Json empty = Engine::Json::array();
    return empty;
}

}  // namespace

DataAccessObject::DataAccessObject(std::string tableName) : tableName(std::move(tableName)) {}

const Engine::Json& DataAccessObject::View() const {
    const auto* content = LocalDb::Peek(dbName);
    if (!content) return EmptyList();
    auto it = content->find(tableName);
    return it != content->end() && it->is_array() ? *it : EmptyList();
}

Engine::Json DataAccessObject::Get() const { return View(); }

Engine::Json DataAccessObject::Set(Engine::Json value) {
    LocalDb::Table(dbName, tableName) = value;
    return value;
}

void DataAccessObject::Validator(const Engine::Json&) {}

std::optional<std::size_t> DataAccessObject::IndexById(const Engine::Json& rows, int id) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto rowId = Rows::Id(rows[i]);
        // Rows for which Rows::Id gives nothing are passed over.
        if (rowId && *rowId == id) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> DataAccessObject::IndexOf(const Engine::Json& rows, const Engine::Json& conditions) {
    // Find accepts any JSON value, so one that is not a list simply has no match.
    if (!rows.is_array()) return std::nullopt;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (Rows::Matches(rows[i], conditions)) return i;
    return std::nullopt;
}

std::optional<Engine::Json> DataAccessObject::FindById(int id) {
    const auto& rows = View();
    auto i = IndexById(rows, id);
    if (!i) return std::nullopt;
    return rows[*i];
}

std::optional<Engine::Json> DataAccessObject::FindOne(const Engine::Json& conditions) { return Find(View(), conditions); }

std::optional<Engine::Json> DataAccessObject::Find(const Engine::Json& o, const Engine::Json& conditions) {
    auto i = IndexOf(o, conditions);
    if (!i) return std::nullopt;
    return o[*i];
}

Engine::Json DataAccessObject::Append(Engine::Json row) {
    LocalDb::Table(dbName, tableName).push_back(row);
    return row;
}

Engine::Json DataAccessObject::DatedUpsert(const Engine::Json& condition, Engine::Json row, bool newRowUpdatedAt,
                                           void (*complete)(Engine::Json& row)) {
    if (!row.is_object()) row = Engine::Json::object();
    auto now = Engine::DateTime::Now().ToIso8601();
    // On a match only the fields named in row are overwritten, so the stored "created_at" survives
    // unless row brings its own.
    if (auto i = IndexOf(View(), condition)) {
        row["updated_at"] = now;
        return UpdateAt(*i, row);
    }
    row["created_at"] = now;
    if (newRowUpdatedAt) row["updated_at"] = now;
    // Runs for new rows only, after the dates are set, so it can see or replace them.
    if (complete) complete(row);
    return Append(std::move(row));
}

Engine::Json DataAccessObject::InsertOne(Engine::Json row) {
    if (!row.is_object()) row = Engine::Json::object();
    int last = 0;
    // One more than the highest id: ids 3 and 7 give 8, and an empty table gives 1. Rows without
    // an id count as 0, and an id already in row is overwritten.
    for (const auto& r : View()) last = std::max(last, Rows::Id(r).value_or(0));
    // Widened before adding, so the largest int does not overflow.
    row["id"] = static_cast<std::int64_t>(last) + 1;
    auto now = Engine::DateTime::Now().ToIso8601();
    row["created_at"] = now;
    row["updated_at"] = now;
    return Append(std::move(row));
}

// The index is not checked and must come from a search of the current table. Fields not named in
// fields keep their values; the result is a copy of the merged row.
Engine::Json DataAccessObject::UpdateAt(std::size_t index, const Engine::Json& fields) {
    auto& row = LocalDb::Table(dbName, tableName)[index];
    if (fields.is_object())
        for (const auto& [name, value] : fields.items()) row[name] = value;
    return row;
}

std::optional<Engine::Json> DataAccessObject::UpdateOne(const Engine::Json& conditions, const Engine::Json& row) {
    auto i = IndexOf(View(), conditions);
    LocalDb::Table(dbName, tableName);  // the table is stored whether a row matched or not
    if (!i) return std::nullopt;
    return UpdateAt(*i, row);
}

std::optional<Engine::Json> DataAccessObject::DeleteOne(const Engine::Json& conditions) {
    auto i = IndexOf(View(), conditions);
    auto& table = LocalDb::Table(dbName, tableName);
    if (!i) return std::nullopt;
    // Moved out first, since erase destroys the element. Rows behind it shift down by one, so
    // positions found earlier no longer hold.
    Engine::Json removed = std::move(table[*i]);
    table.erase(*i);
    return removed;
}

std::optional<Engine::Json> DataAccessObject::UpdateOrCreateOne(const Engine::Json&, Engine::Json) {
    LogLog::Error("Please override this method");
    return std::nullopt;
}

std::optional<Engine::Json> DataAccessObject::UpdateById(int id, const Engine::Json& fields) {
    // IndexById is virtual, so a derived class that overrides it changes which row is updated here
    // as well as in FindById.
    auto i = IndexById(View(), id);
    if (!i) return std::nullopt;
    return UpdateAt(*i, fields);
}

}  // namespace Render::Database
