/*
 * Keeps a job's record and decides whether its work runs now or from a tween sequence. SetConfig
 * must come before ExecuteAsync, because IsDeferred reads the delay and repeat parsed there.
 */
#include "Render/Scenes/Jobs/ZoJob.h"

#include "Engine/Tween/TweenManager.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/Number.h"

namespace Render {

bool ZoJob::IsActive() const { return jobConfig.IsActive(); }

void ZoJob::SetConfig(const Job& job) {
    jobConfig = job;
    // The record gives milliseconds: "500" becomes 0.5 seconds.
    delay = jobConfig.delay ? Float::FromString(*jobConfig.delay) / 1000.0f : 0.0f;
    repeat = jobConfig.repeat ? Number::FromString(*jobConfig.repeat) : 0;
    OnSetConfig(jobConfig);
}

void ZoJob::OnSetConfig(const Job&) {}

void ZoJob::Execute(ZoScene*) {}

bool ZoJob::IsDeferred() const { return repeat != 0 || delay != 0 || jobConfig.useAsync; }

Engine::Task<void> ZoJob::ExecuteAsync(ZoScene* scene) {
    if (IsDeferred()) {
        Defer(scene);
    } else {
        Execute(scene);
    }
    co_return;
}

void ZoJob::Defer(ZoScene* scene) {
    auto seq = std::make_shared<Engine::Sequence>();
    seq->AppendInterval(delay);
    std::shared_ptr<ZoJob> self = shared_from_this();
    // The scene holds the sequence in its timers and the sequence holds this callback, so a strong
    // pointer here would keep both alive in a cycle.
    std::weak_ptr<ZoScene> weakScene = scene ? scene->weak_from_this() : std::weak_ptr<ZoScene>();
    // An empty weak pointer can't tell a job started without a scene, which still runs, from one
    // whose scene has gone, which must not.
    const bool withScene = scene != nullptr;
    seq->AppendCallback([self, weakScene, withScene] {
        if (!withScene) {
            self->Execute(nullptr);
            return;
        }
        std::shared_ptr<ZoScene> s = weakScene.lock();
        if (!s || s->AppGone()) return;
        self->Execute(s.get());
    });
    // Counts below -1 are raised to -1, so -5 is passed as -1.
    seq->SetLoops(repeat < -1 ? -1 : repeat, Engine::LoopType::Restart);
    Engine::TweenManager::Default().Add(seq);
    if (scene) scene->_timers.push_back(seq);
}

JsonMap ZoJob::GetMergedProps(ZoScene* scene) const { return GetMergedProps(scene, jobConfig._pack); }

JsonMap ZoJob::GetMergedProps(ZoScene* scene, const AppPack& pack) {
    JsonMap merged = scene ? ZoScene::GetMergedProps(scene->props) : nullptr;
    const JsonMap& packProps = pack._props;
    // With neither scene props nor pack props the result is null, so callers must allow for that.
    if (!packProps || !packProps->is_object() || packProps->empty()) return merged;
    if (!merged) merged = MakeJsonMap();
    for (const auto& [key, value] : packProps->items()) (*merged)[key] = value;
    return merged;
}

std::string ZoJob::GetHashKey(ZoScene* scene) const {
    const std::string cid = jobConfig._cid.value_or("");
    return scene ? scene->GetId() + cid : cid;
}

}  // namespace Render
