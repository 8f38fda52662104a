#pragma once
// One clean slate for the process's global state. Every service that keeps state for the process
// registers how to put it back, once, with a ResetEntry at namespace scope in the .cpp file that
// defines that state. The entry lives in the same object file as the state, so a program (or test
// program) that links the state links its entry, and one that doesn't has nothing of it to reset;
// entries are in place before main. State defined only in a header has no such file: give it one.
// Names are unique: a second entry under a taken name is refused.
//
// ResetAll (main thread) runs the resets by ascending rank, then by name; one that throws doesn't
// stop the others (the first exception is thrown again once all ran). Ranks below
// ResetRank::kProgram belong to the engine, ranks from kProgram up to the programs (player, store
// front). The program runner calls ResetAll(ResetScope::Engine) around its loop: what a program
// sets up in its own statics stays the program's. Tests and benchmarks call ResetAll() for all.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Scenes and their objects go before the services their OnDestroy uses; the programs' statics go
// after the engine, once nothing that held them is left.
namespace ResetRank {
inline constexpr int kNetwork = 100;       // requests in flight (their callbacks post work)
inline constexpr int kScenes = 200;        // scenes and their objects
inline constexpr int kQueue = 300;         // posted work and timers
inline constexpr int kHooks = 400;         // frame hooks
inline constexpr int kUi = 500;            // UI system, event system, immediate GUI
inline constexpr int kTweens = 600;        // tweens
inline constexpr int kServices = 700;      // input, clock, application, screen, stores, redraw
inline constexpr int kProgram = 1000;      // the programs' hosts and their objects
inline constexpr int kProgramState = 1100; // the programs' settings, session and loader statics
inline constexpr int kProgramData = 1200;  // the programs' in-memory data stores
}  // namespace ResetRank

enum class ResetScope {
    Engine,  // ranks below ResetRank::kProgram
    All,
};

class ResetRegistry {
public:
    // The process's registry (the one ResetEntry and ResetAll use).
    static ResetRegistry& Global();

    // False, and nothing changes, when the name is already taken.
    bool Add(std::string name, int rank, std::function<void()> reset);
    void Run(ResetScope scope = ResetScope::All);
    // Names in the order Run takes them.
    std::vector<std::string> Names(ResetScope scope = ResetScope::All) const;

private:
    struct Entry {
        std::string name;
        int rank;
        std::function<void()> reset;
    };
    std::vector<Entry> Ordered(ResetScope scope) const;

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

// Registers a reset with the global registry where it is constructed.
struct ResetEntry {
    ResetEntry(std::string name, int rank, std::function<void()> reset);
    bool added;
};

inline void ResetAll(ResetScope scope = ResetScope::All) { ResetRegistry::Global().Run(scope); }

}  // namespace Engine
