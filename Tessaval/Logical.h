#pragma once
// AND, OR, NOT, IF, TRUE, FALSE.
namespace Tessaval {

class Tessaval;

class Logical {
public:
    static void Register(Tessaval& ce);
};

}  // namespace Tessaval
