#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {

TweenManager& TweenManager::Default() {
    // Never destroyed: tweens may hold callbacks into objects that outlive static destruction order.
    static TweenManager* manager = [] {
        auto* m = new TweenManager();
        FrameHooks::Add(FramePhase::Tween, [m] { m->Update(Time::DeltaTime()); });
        return m;
    }();
    return *manager;
}

}  // namespace Engine
