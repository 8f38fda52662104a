/*
 * Registers the statistical functions with an evaluator. Most go through Stat, which ties a name
 * to one Tally measure; each call fills its own Tally, so nothing is carried from one call to the
 * next. COUNTBLANK and COUNTIF walk the values themselves, because they test values instead of
 * measuring them.
 */
#include "Tessaval/Statistical.h"

#include <climits>

#include "Tessaval/Tally.h"
#include "Tessaval/Tessaval.h"

namespace Tessaval {
namespace {

using Measure = double (Tally::*)() const;

// The lambda copies numbersOnly and measure, since it stays in the function table after this call
// has returned.
void Stat(Tessaval& ce, const char* name, bool numbersOnly, Measure measure) {
    ce.RegisterFunction(name, 1, INT_MAX, [numbersOnly, measure](const ExpressionList& p) {
        Tally t(numbersOnly);
        t.Add(p);
        return Value((t.*measure)());
    });
}

}  // namespace

void Statistical::Register(Tessaval& ce) {
    Stat(ce, "AVERAGE", true, &Tally::Average);
    Stat(ce, "AVERAGEA", false, &Tally::Average);
    Stat(ce, "COUNT", true, &Tally::Count);
    Stat(ce, "COUNTA", false, &Tally::Count);
    Stat(ce, "MAX", true, &Tally::Max);
    Stat(ce, "MAXA", false, &Tally::Max);
    Stat(ce, "MIN", true, &Tally::Min);
    Stat(ce, "MINA", false, &Tally::Min);
    Stat(ce, "MEDIAN", true, &Tally::Median);
    Stat(ce, "RANGE", true, &Tally::Range);
    Stat(ce, "STDEV", true, &Tally::Std);
    Stat(ce, "STDEVA", false, &Tally::Std);
    Stat(ce, "STDEVP", true, &Tally::StdP);
    Stat(ce, "STDEVPA", false, &Tally::StdP);
    Stat(ce, "VAR", true, &Tally::Var);
    Stat(ce, "VARA", false, &Tally::Var);
    Stat(ce, "VARP", true, &Tally::VarP);
    Stat(ce, "VARPA", false, &Tally::VarP);
    ce.RegisterFunction("COUNTBLANK", 1, INT_MAX, [](const ExpressionList& p) {
        double count = 0;
        // An absent value and an empty text both count as blank; the number 0 does not.
        auto blank = [](const Value& v) { return v.IsNone() || (v.IsText() && v.Text().empty()); };
        for (const auto& e : p) {
            Value v = e->Evaluate();
            if (v.IsRange()) {
                if (v.RangeValue()) {
                    for (const Value& item : *v.RangeValue()) count += blank(item) ? 1 : 0;
                }
            } else {
                count += blank(v) ? 1 : 0;
            }
        }
        return Value(count);
    });
    ce.RegisterFunction("COUNTIF", 2, [](const ExpressionList& p) {
        Value range = p[0]->Evaluate();
        if (!range.IsRange() || !range.RangeValue()) return Value(0);
        std::string criteria = p[1]->EvaluateText();
        // A separate evaluator leaves the caller's parse position and current token untouched,
        // which matters when Fold runs this function in the middle of a parse.
        Tessaval fresh;
        double count = 0;
        for (const Value& v : *range.RangeValue()) {
            if (v.IsNone() || (v.IsText() && v.Text().empty())) continue;
            // The item's text and the criteria are joined into one formula: 5 with ">3" becomes
            // "5>3", which is true and is counted.
            if (fresh.Evaluate(v.ToText() + criteria).ToBool()) ++count;
        }
        return Value(count);
    });
}

}  // namespace Tessaval
