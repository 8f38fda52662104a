/*
 * Looks the name up in the table; an absent name yields None, not an error.
 */
#include "Tessaval/VariableExpression.h"

namespace Tessaval {

Value VariableExpression::Evaluate() const {
    auto it = _dct->find(_name);
    return it == _dct->end() ? Value() : it->second;
}

}  // namespace Tessaval
