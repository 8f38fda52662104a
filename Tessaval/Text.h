#pragma once
// The text functions. Positions and lengths count code points, from 1.
namespace Tessaval {

class Tessaval;

class Text {
public:
    static void Register(Tessaval& ce);
};

}  // namespace Tessaval
