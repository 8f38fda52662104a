#pragma once
// A function of the formula language: argument bounds and the code that evaluates it.
#include <functional>

#include "Tessaval/Expression.h"

namespace Tessaval {

// Receives its argument expressions unevaluated.
using TessavalFunction = std::function<Value(const ExpressionList& parms)>;

struct FunctionDefinition {
    int ParmMin = 0;
    int ParmMax = 0;  // -1: no limit
    TessavalFunction Function;
    // Gives a new value at each call (RAND): a tree using it is never served from the cache.
    bool Volatile = false;
};

}  // namespace Tessaval
