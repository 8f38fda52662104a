#pragma once
// Parsed formulas by their text. Entries not used since the last clean-up are dropped once
// more than 100 misses have been counted while more than 100 texts are held.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Tessaval/Expression.h"

namespace Tessaval {

class ExpressionCache {
public:
    std::shared_ptr<const Expression> Find(std::string_view text);
    void Add(std::string text, std::shared_ptr<const Expression> tree);
    std::size_t Count() const { return _dct.size(); }

private:
    struct Entry {
        std::shared_ptr<const Expression> tree;
        std::uint64_t generation = 0;
    };
    void Purge();

    std::unordered_map<std::string, Entry> _dct;
    int _hitCount = 0;  // misses counted toward the next clean-up
    std::uint64_t _generation = 0;
};

}  // namespace Tessaval
