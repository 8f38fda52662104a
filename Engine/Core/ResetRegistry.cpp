/*
 * Collects named reset functions in a mutex-guarded list and runs them in a fixed order. Ordered
 * does the filtering and sorting on a copy, and both Run and Names go through it, so the names
 * reported match the order of the resets.
 */
#include "Engine/Core/ResetRegistry.h"

#include <algorithm>
#include <exception>

namespace Engine {

ResetRegistry& ResetRegistry::Global() {
    // Never destroyed: entries are added from static initialisers of any object file.
    static ResetRegistry* registry = new ResetRegistry();
    return *registry;
}

bool ResetRegistry::Add(std::string name, int rank, std::function<void()> reset) {
    std::lock_guard lock(mutex_);
    for (const auto& e : entries_)
        if (e.name == name) return false;
    entries_.push_back({std::move(name), rank, std::move(reset)});
    return true;
}

std::vector<ResetRegistry::Entry> ResetRegistry::Ordered(ResetScope scope) const {
    std::vector<Entry> out;
    {
        std::lock_guard lock(mutex_);
        for (const auto& e : entries_)
            if (scope == ResetScope::All || e.rank < ResetRank::kProgram) out.push_back(e);
    }
    // Names are unique, so comparing rank and then name leaves no ties, and the order doesn't
    // depend on when entries were added.
    std::sort(out.begin(), out.end(),
              [](const Entry& a, const Entry& b) { return a.rank != b.rank ? a.rank < b.rank : a.name < b.name; });
    return out;
}

void ResetRegistry::Run(ResetScope scope) {
    // A copy: a reset may register (or reset) without holding the lock.
    std::exception_ptr first;
    // Entries added by a reset during this loop wait for the next Run. An empty reset function is
    // skipped.
    for (const auto& e : Ordered(scope)) {
        try {
            if (e.reset) e.reset();
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

std::vector<std::string> ResetRegistry::Names(ResetScope scope) const {
    std::vector<std::string> names;
    for (const auto& e : Ordered(scope)) names.push_back(e.name);
    return names;
}

ResetEntry::ResetEntry(std::string name, int rank, std::function<void()> reset)
    : added(ResetRegistry::Global().Add(std::move(name), rank, std::move(reset))) {}

}  // namespace Engine
