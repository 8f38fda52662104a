/*
 * Checks a run against the rate limit, then looks up the pack, resolves its props and awaits its
 * jobs. Both entry points count the run before passing it to ZoAwaitedJob; the times are kept on
 * the scene under the job's hash key, so they outlast this job object.
 */
#include "Render/Scenes/Jobs/PackJob/ZoPackJob.h"

#include <cmath>

#include "Engine/Core/Time.h"
#include "Render/Models/Game.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"

namespace Render {

namespace {

// Milliseconds on the engine's unscaled clock (the virtual clock under a fixed step).
int NowMs() { return static_cast<int>(std::llround(Engine::Time::UnscaledTimeSinceStart() * 1000.0)); }

}  // namespace

bool ZoPackJob::CountRun(ZoScene* scene) const {
    if (!scene) return true;
    std::vector<int>& times = scene->maximumCallStackSizeCount[GetHashKey(scene)];
    const int now = NowMs();
    // With a maximum of 10 the list fills to 11 times. The next run is refused while the oldest is
    // within the time limit; otherwise the oldest is dropped and the new time added. Refused runs
    // are not recorded.
    if (static_cast<int>(times.size()) > scene->maximumCallStackSizeRateLimitMax) {
        const long long age = static_cast<long long>(now) - times.front();
        // A negative age (a clock that started again) counts as old.
        if (age >= 0 && age < scene->maximumCallStackSizeRateLimitTimeMs) return false;
        times.erase(times.begin());
    }
    times.push_back(now);
    return true;
}

AppPack ZoPackJob::GetPackObject(ZoScene* scene) const {
    if (IsBlank(jobConfig.key)) return AppPack();
    const std::string& key = *jobConfig.key;
    if (const List<AppPack>& packs = Game::staticData.app.packs) {
        for (const AppPack& pack : *packs)
            if (pack._cid == key) return pack;
    }
    if (scene && scene->props && scene->props->is_object() && scene->props->contains(key))
        return FromJson<AppPack>((*scene->props)[key]);
    return AppPack();
}

void ZoPackJob::SetProps(AppPack& pack) const {
    // The helper's SetProps writes the untranslated values into this fresh object and returns the
    // translated ones; without declarations it stays empty and _propsT is null.
    pack._props = MakeJsonMap();
    pack._propsT = ZoSceneHelper::SetProps(pack._props, pack.props, jobConfig.paramsObj, pack.t);
}

Engine::Task<void> ZoPackJob::Run(ZoScene* scene) {
    std::shared_ptr<ZoScene> keep;
    if (scene) keep = scene->weak_from_this().lock();
    std::shared_ptr<ZoJob> self = weak_from_this().lock();
    // A copy, so props resolved for this run do not alter the game data.
    AppPack pack = GetPackObject(scene);
    if (!pack.jobs || pack.jobs->empty() || IsBlank(pack.type)) co_return;
    SetProps(pack);
    co_await ZoJobFactory::RunJobsAsync(scene, pack.jobs, "element", pack);
}

void ZoPackJob::Execute(ZoScene* scene) {
    if (CountRun(scene)) ZoAwaitedJob::Execute(scene);
}

// A deferred run counts again when it runs.
Engine::Task<void> ZoPackJob::ExecuteAsync(ZoScene* scene) {
    if (!CountRun(scene)) return Engine::CompletedTask();
    return ZoAwaitedJob::ExecuteAsync(scene);
}

}  // namespace Render
