/*
 * Caches expression trees by formula text and, when purged, drops those neither found nor added
 * since the previous purge. A purge is triggered only by misses while more than 100 entries are
 * held, and a tree already handed out lives on through its shared pointer.
 */
#include "Tessaval/ExpressionCache.h"

namespace Tessaval {

std::shared_ptr<const Expression> ExpressionCache::Find(std::string_view text) {
    auto it = _dct.find(std::string(text));
    if (it != _dct.end()) {
        it->second.generation = _generation;
        return it->second.tree;
    }
    if (_dct.size() > 100 && ++_hitCount > 100) Purge();
    return nullptr;
}

void ExpressionCache::Add(std::string text, std::shared_ptr<const Expression> tree) {
    _dct[std::move(text)] = Entry{std::move(tree), _generation};
}

void ExpressionCache::Purge() {
    for (auto it = _dct.begin(); it != _dct.end();) {
        if (it->second.generation != _generation) it = _dct.erase(it);
        else ++it;
    }
    ++_generation;
    _hitCount = 0;
}

}  // namespace Tessaval
