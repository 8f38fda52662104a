/*
 * Lists a range as a copy of its values, a null range pointer as an empty list, and another value
 * as a list of one.
 */
#include "Tessaval/XObjectExpression.h"

namespace Tessaval {

std::vector<Value> XObjectExpression::GetEnumerator() const {
    if (_value.IsRange()) return _value.RangeValue() ? *_value.RangeValue() : std::vector<Value>{};
    return {_value};
}

}  // namespace Tessaval
