/*
 * Folds letters the same way for hashing and for comparing, so two names that compare equal always
 * share a hash, as unordered containers require.
 */
#pragma once
// Hashing and equality of ASCII names ignoring letter case.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tessaval {

struct CaseInsensitive {
    using is_transparent = void;
    // Only a to z change ('b', 98, becomes 'B', 66); bytes outside ASCII stay as they are.
    static char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
    std::size_t operator()(std::string_view s) const {
        std::size_t h = 1469598103934665603ull;
        for (char c : s) h = (h ^ static_cast<unsigned char>(Fold(c))) * 1099511628211ull;
        return h;
    }
    bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Fold(a[i]) != Fold(b[i])) return false;
        }
        return true;
    }
};

}  // namespace Tessaval
