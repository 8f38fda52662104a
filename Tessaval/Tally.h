#pragma once
// Running statistics over the values given to a statistical function.
#include <vector>

#include "Tessaval/Expression.h"

namespace Tessaval {

class Tally {
public:
    // numbersOnly: texts, absent values and booleans are not counted; otherwise texts and absent
    // values count as 0 and booleans as 1 or 0.
    explicit Tally(bool numbersOnly) : _numbersOnly(numbersOnly) {}

    virtual ~Tally() = default;
    virtual void AddValue(const Value& value);
    // Each argument, or each value of a range argument.
    void Add(const ExpressionList& parms);

    double Sum() const { return _sum; }
    double Count() const { return _cnt; }
    double Min() const { return _cnt > 0 ? _min : 0; }
    double Max() const { return _cnt > 0 ? _max : 0; }
    double Range() const { return Max() - Min(); }
    double Average() const;
    double VarP() const;
    double Var() const;
    double StdP() const;
    double Std() const;
    double Median() const;

private:
    double _sum = 0;
    double _cnt = 0;
    double _min = 0;
    double _max = 0;
    bool _numbersOnly;
    std::vector<double> vals;
};

}  // namespace Tessaval
