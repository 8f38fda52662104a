#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {
namespace {

int gFrameHook = 0;

void HookIntoFrames(TweenManager& manager) {
    if (gFrameHook) FrameHooks::Remove(gFrameHook);
    gFrameHook = FrameHooks::Add(FramePhase::Tween, [&manager] { manager.Update(Time::DeltaTime()); });
}

const ResetEntry kReset{"TweenManager", ResetRank::kTweens, &TweenManager::ResetDefault};

}  // namespace

TweenManager& TweenManager::Default() {
    // Never destroyed: tweens may hold callbacks into objects torn down in any order at exit.
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        HookIntoFrames(*m);
        return m;
    }();
    return *manager;
}

void TweenManager::ResetDefault() {
    TweenManager& manager = Default();
    manager.Clear();
    HookIntoFrames(manager);
}

}  // namespace Engine
