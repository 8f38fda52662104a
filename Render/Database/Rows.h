#pragma once
// Reading and matching rows: a row is a JSON object of field name to value.
#include <optional>

#include "Engine/Core/Json.h"

namespace Render::Database::Rows {

// Every member of the conditions is in the row with a value of the same type and value (the
// integer 1 is neither the text "1" nor the decimal 1.0); conditions without members match nothing.
bool Matches(const Engine::Json& row, const Engine::Json& conditions);
// The row's "id" text read as a 32-bit integer (0 when it does not read as one); none without an "id".
std::optional<int> Id(const Engine::Json& row);
// A boolean, a text "true" in any letter case (white space around it allowed) or a non-zero
// number; false for anything else.
bool Bool(const Engine::Json& value);

}  // namespace Render::Database::Rows
