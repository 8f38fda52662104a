/*
 * Decides whether a call may be folded: each argument must be literal.
 */
#include "Tessaval/FunctionExpression.h"

namespace Tessaval {

bool FunctionExpression::CanFold() const {
    for (const auto& p : _parms) {
        if (!p->IsLiteral()) return false;
    }
    return true;
}

}  // namespace Tessaval
