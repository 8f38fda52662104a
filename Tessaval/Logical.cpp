/*
 * Registers the logical functions on an evaluator. Arguments arrive unevaluated, so AND, OR and IF
 * evaluate only what they need, and an error in a skipped argument does not surface.
 */
#include "Tessaval/Logical.h"

#include <climits>

#include "Tessaval/Tessaval.h"

namespace Tessaval {

void Logical::Register(Tessaval& ce) {
    ce.RegisterFunction("AND", 1, INT_MAX, [](const ExpressionList& p) {
        for (const auto& e : p) {
            if (!e->EvaluateBool()) return Value(false);
        }
        return Value(true);
    });
    ce.RegisterFunction("OR", 1, INT_MAX, [](const ExpressionList& p) {
        for (const auto& e : p) {
            if (e->EvaluateBool()) return Value(true);
        }
        return Value(false);
    });
    ce.RegisterFunction("NOT", 1, [](const ExpressionList& p) { return Value(!p[0]->EvaluateBool()); });
    // Only the chosen branch runs: IF(FALSE, x, 5) gives 5 without evaluating x.
    ce.RegisterFunction("IF", 3, [](const ExpressionList& p) {
        return p[0]->EvaluateBool() ? p[1]->Evaluate() : p[2]->Evaluate();
    });
    ce.RegisterFunction("TRUE", 0, [](const ExpressionList&) { return Value(true); });
    ce.RegisterFunction("FALSE", 0, [](const ExpressionList&) { return Value(false); });
}

}  // namespace Tessaval
