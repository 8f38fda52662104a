/*
 * Keeps the callbacks in one static HooksState: phase hooks in a sorted vector, platform event
 * handlers in a map by id, and three single slots for the script runner. Run and
 * DispatchPlatformEvent call copies, so a callback can change the registrations while they loop.
 * Nothing here locks, so calls from different threads must not overlap.
 */
#include "Engine/Core/FrameHooks.h"

#include <algorithm>
#include <map>
#include <vector>

#include "Engine/Core/ResetRegistry.h"

namespace Engine {
namespace {

struct Entry {
    int id = 0;
    FramePhase phase = FramePhase::Render;
    int order = 0;
    FrameHooks::Hook hook;
};

struct HooksState {
    int nextId = 1;
    std::vector<Entry> entries;  // sorted by (phase, order, id)
    std::map<int, FrameHooks::PlatformEventHandler> platformHandlers;
    FrameHooks::FileHook dump;
    FrameHooks::FileHook screenshot;
    FrameHooks::TargetFinder findTarget;
};

HooksState& H() {
    static HooksState s;
    return s;
}

const ResetEntry kReset{"FrameHooks", ResetRank::kHooks, &FrameHooks::Clear};

}  // namespace

int FrameHooks::Add(FramePhase phase, Hook hook, int order) {
    auto& h = H();
    Entry e{h.nextId++, phase, order, std::move(hook)};
    // The new entry has the highest id, so it lands behind those of equal phase and order; order
    // -1 goes before order 0.
    auto pos = std::upper_bound(h.entries.begin(), h.entries.end(), e, [](const Entry& a, const Entry& b) {
        if (a.phase != b.phase) return a.phase < b.phase;
        if (a.order != b.order) return a.order < b.order;
        return a.id < b.id;
    });
    int id = e.id;
    h.entries.insert(pos, std::move(e));
    return id;
}

void FrameHooks::Remove(int id) {
    auto& h = H();
    std::erase_if(h.entries, [id](const Entry& e) { return e.id == id; });
    // Hooks and handlers draw ids from one counter, so an id matches in at most one container and
    // Remove works for either kind.
    h.platformHandlers.erase(id);
}

void FrameHooks::Run(FramePhase phase) {
    // A copy: hooks may add or remove hooks.
    std::vector<Hook> hooks;
    // The list is fixed before the first call: a hook removed during the run is still called in
    // this pass, and one added waits for the next Run.
    for (auto& e : H().entries)
        if (e.phase == phase) hooks.push_back(e.hook);
    for (auto& hook : hooks) hook();
}

// nextId keeps counting, so an id kept from before Clear cannot remove a later hook.
void FrameHooks::Clear() {
    auto& h = H();
    h.entries.clear();
    h.platformHandlers.clear();
    h.dump = nullptr;
    h.screenshot = nullptr;
    h.findTarget = nullptr;
}

int FrameHooks::AddPlatformEventHandler(PlatformEventHandler handler) {
    auto& h = H();
    int id = h.nextId++;
    h.platformHandlers.emplace(id, std::move(handler));
    return id;
}

void FrameHooks::RemovePlatformEventHandler(int id) { H().platformHandlers.erase(id); }

void FrameHooks::DispatchPlatformEvent(const void* sdlEvent) {
    auto handlers = H().platformHandlers;
    for (auto& [id, handler] : handlers) handler(sdlEvent);
}

void FrameHooks::SetDumpHook(FileHook hook) { H().dump = std::move(hook); }
void FrameHooks::SetScreenshotHook(FileHook hook) { H().screenshot = std::move(hook); }
void FrameHooks::SetFindTargetHook(TargetFinder hook) { H().findTarget = std::move(hook); }
// This refers to the live slot, which is empty until set and again after Clear. Test it before
// calling, since an empty std::function throws.
const FrameHooks::FileHook& FrameHooks::DumpHook() { return H().dump; }
const FrameHooks::FileHook& FrameHooks::ScreenshotHook() { return H().screenshot; }
const FrameHooks::TargetFinder& FrameHooks::FindTargetHook() { return H().findTarget; }

}  // namespace Engine
