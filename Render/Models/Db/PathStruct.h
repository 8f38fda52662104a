#pragma once
// A parsed db path: database, table, field and row id.
#include <string>

namespace Render {

struct PathStruct {
    int id = 0;
    std::string dbName;
    std::string tableName;
    std::string fieldName;
};

}  // namespace Render
