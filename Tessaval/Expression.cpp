/*
 * A literal returns its stored value, other nodes without their own Evaluate throw, and comparing
 * evaluates both sides first.
 */
#include "Tessaval/Expression.h"

#include "Tessaval/TessavalError.h"

namespace Tessaval {

int Expression::CompareTo(const Expression& other) const { return Evaluate().CompareTo(other.Evaluate()); }

Value Expression::Evaluate() const {
    if (!_literal) throw TessavalError("Bad expression.");
    return _value;
}

}  // namespace Tessaval
