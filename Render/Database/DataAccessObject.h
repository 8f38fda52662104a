#pragma once
// Access to one table of a database of the store. Every operation reads the current table from the
// store and, when it changes rows, puts the table back (memory only). Rows are returned as copies.
#include <cstddef>
#include <optional>
#include <string>

#include "Engine/Core/Json.h"

namespace Render::Database {

class DataAccessObject {
public:
    explicit DataAccessObject(std::string tableName);
    virtual ~DataAccessObject() = default;

    // The rows of the table; a new empty list, not stored, when the database has no such table.
    Engine::Json Get() const;
    std::size_t Count() const { return View().size(); }
    // Puts the rows as the table into the cached database content and returns them.
    Engine::Json Set(Engine::Json value);
    void Validator(const Engine::Json& row);

    // The first row whose "id" text reads as the integer `id` (an unreadable id counts as 0).
    virtual std::optional<Engine::Json> FindById(int id);
    std::optional<Engine::Json> FindOne(const Engine::Json& conditions);
    static std::optional<Engine::Json> Find(const Engine::Json& o, const Engine::Json& conditions);
    // Gives the row the next id and both dates, appends it and returns it.
    virtual Engine::Json InsertOne(Engine::Json row);
    // Copies the fields of `row` into the first matching row; returns that row.
    std::optional<Engine::Json> UpdateOne(const Engine::Json& conditions, const Engine::Json& row);
    std::optional<Engine::Json> DeleteOne(const Engine::Json& conditions);
    // Tables without a rule of their own write nothing here.
    virtual std::optional<Engine::Json> UpdateOrCreateOne(const Engine::Json& condition, Engine::Json row);

    // Whether new rows may be made by UpdateOrCreateOne.
    virtual bool CanCreate() const { return false; }
    // Copies the fields into the row that FindById(id) finds; none when there is no such row.
    std::optional<Engine::Json> UpdateById(int id, const Engine::Json& fields);

    std::string dbName = "db";
    std::string tableName;

protected:
    // The table without a copy (an empty list when absent); valid until the next change of the store.
    const Engine::Json& View() const;
    // Positions in `rows` (the table's View).
    virtual std::optional<std::size_t> IndexById(const Engine::Json& rows, int id) const;
    static std::optional<std::size_t> IndexOf(const Engine::Json& rows, const Engine::Json& conditions);
    // Copies the fields into row `index`, stores the table and returns the row.
    Engine::Json UpdateAt(std::size_t index, const Engine::Json& fields);
    Engine::Json Append(Engine::Json row);
    // The dated upsert of the system tables: the first row matching `condition` takes `row` and a
    // new "updated_at"; without one, `row` gets "created_at" (and "updated_at" when asked), is
    // completed by `complete` and appended.
    Engine::Json DatedUpsert(const Engine::Json& condition, Engine::Json row, bool newRowUpdatedAt,
                             void (*complete)(Engine::Json& row) = nullptr);
};

}  // namespace Render::Database
