/*
 * Collects numbers from evaluated arguments and derives statistics from them. Add unpacks ranges
 * and hands the values to AddValue, which updates the sum, count, extremes and stored list
 * together; the measures only read that state.
 */
#include "Tessaval/Tally.h"

#include <algorithm>
#include <cmath>

namespace Tessaval {

void Tally::AddValue(const Value& value) {
    double x;
    if (value.IsNumber()) {
        x = value.Number();
    } else if (_numbersOnly) {
        return;
    } else if (value.IsNone() || value.IsText()) {
        x = 0;
    } else if (value.IsBool()) {
        x = value.Bool() ? 1 : 0;
    } else {
        return;
    }
    // The first value sets both extremes; otherwise a lone -5 would leave _max at its initial 0.
    if (_cnt == 0 || x < _min) _min = x;
    if (_cnt == 0 || x > _max) _max = x;
    _sum += x;
    _cnt += 1;
    vals.push_back(x);
}

void Tally::Add(const ExpressionList& parms) {
    for (const auto& e : parms) {
        Value v = e->Evaluate();
        if (v.IsRange()) {
            if (v.RangeValue()) {
                for (const Value& item : *v.RangeValue()) AddValue(item);
            }
        } else {
            AddValue(v);
        }
    }
}

double Tally::Average() const { return _sum / _cnt; }

// The mean first, then the squared deviations: no cancellation for large values.
double Tally::VarP() const {
    if (_cnt <= 1) return 0;
    double mean = _sum / _cnt;
    double sq = 0;
    for (double x : vals) sq += (x - mean) * (x - mean);
    return sq / _cnt;
}

double Tally::Var() const {
    if (_cnt <= 1) return 0;
    // Turns a division by n into one by n - 1: for 2, 4, 6 VarP gives 8 / 3, and times 3 / 2 that
    // is 4.
    return VarP() * _cnt / (_cnt - 1);
}

double Tally::StdP() const { return std::sqrt(VarP()); }
double Tally::Std() const { return std::sqrt(Var()); }

double Tally::Median() const {
    if (vals.empty()) return 0;
    // Sorts a copy, so vals stays as it was filled. 10, 1, 4, 3 becomes 1, 3, 4, 10, with the
    // median (3 + 4) / 2 = 3.5.
    std::vector<double> sorted = vals;
    std::sort(sorted.begin(), sorted.end());
    std::size_t n = sorted.size();
    return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

}  // namespace Tessaval
