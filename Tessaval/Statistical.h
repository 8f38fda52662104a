#pragma once
// AVERAGE, COUNT, MAX, MIN, MEDIAN, RANGE, the variances and deviations (with their "A" forms),
// COUNTBLANK and COUNTIF.
namespace Tessaval {

class Tessaval;

class Statistical {
public:
    static void Register(Tessaval& ce);
};

}  // namespace Tessaval
