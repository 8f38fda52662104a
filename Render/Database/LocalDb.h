#pragma once
// The process-wide store of a story's databases: content cached in memory, backed by one file per
// database named <data folder>/<story uuid>-<database>. Until Init binds the store to a story no
// file is read or written and databases read as empty.
#include <string>
#include <string_view>

#include "Render/Database/CacheDb.h"

namespace Render::Database {

class LocalDb : public SyncDatabase {
public:
    static constexpr const char* _defaultJsonStr = "{}";

    static LocalDb& Singleton();

    // Binds the store to a story. Content cached for another binding is forgotten.
    static void Init(const std::string& uuid);
    // The uuid as a plain file name: every character other than an ASCII letter, digit, "-" or
    // "_" becomes "_".
    static std::string PlainName(std::string_view uuid);

    // A copy of the content of a database; none when what is cached is not database content.
    static std::optional<Engine::Json> Get(const std::string& filename);
    // The content without a copy, or null; valid until the next change of the store.
    static const Engine::Json* Peek(const std::string& filename);
    // The table of a database for writing, in place in the cached content (memory only); the
    // content and the table are made when absent.
    static Engine::Json& Table(const std::string& filename, const std::string& table);
    // Keep content in memory only.
    static Engine::Json Set(const std::string& filename, const Engine::Json& value);
    static void Save(const std::string& filename, const Engine::Json& json);
    // Writes the cached content of a database to its file. Throws when the file cannot be written.
    void Save(const std::string& filename);

    std::optional<Engine::Json> Select(const std::string& query) override;
    void Insert(const std::string& query, const Engine::Json& data) override;
    void Update(const std::string& query, const Engine::Json& data) override;
    void Delete(const std::string& query) override;
    // Forgets all cached content; the store stays bound to the story until the next Init. No file
    // is written.
    void Destroy() override;

    // Back to the state before any Init: no content, no binding (a clean slate for tests).
    void Reset();

    bool IsBound() const { return bound_; }
    std::string FilePath(const std::string& name) const;

    std::string baseSavePath;

private:
    LocalDb();
    const Engine::Json& Load(const std::string& query);
    void WriteFile(const std::string& query, const Engine::Json& data);

    CacheDb cacheDb_;
    bool bound_ = false;
    Engine::Json uncached_;  // what Load returns for content it could not cache
};

}  // namespace Render::Database
