/*
 * Runs a scene's jobs and decides when and where the scene moves on. RunJobList awaits the active
 * jobs one by one, then RunSceneJobs fills _dispatchArgs and picks a handler by scene type.
 * Handlers that move call NextScene, which either parks the move for a click or passes it to
 * MakeMove, at once or after a delay. A parked move is marked by _nextScenePrepared and released
 * by OnClick or MoveOn. MakeMove sets stopAllEvents, which blocks further moves while it stays
 * set.
 */
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/Invariant.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Scene.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Jobs/ZoJobFactory.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"
#include "Render/Utils/Regex.h"
#include "Render/Utils/Stage.h"

namespace Render {

namespace {

// A missing entry reads as 0, so autoplay is off until its setting exists.
int DbInt(const std::string& path) {
    const std::optional<Engine::Json> value = Db::Get(path);
    return value ? Number::FromString(JSON::ToText(*value)) : 0;
}

// Matches part of the text: "sceneTransition" also contains "scene". An unset text contains
// nothing.
bool Contains(const OptStr& text, std::string_view part) {
    return text && text->find(part) != std::string::npos;
}

}  // namespace

Engine::Task<void> ZoScene::RunJobsAsync(List<Job> jobs) {
    if (!jobs || jobs->empty()) co_return;
    // A job may make the scene's owner let go of it; this reference keeps it alive until the list
    // has run.
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    const std::string lead = StageFailed("RunJobs");
    Engine::Task<void> run = RunJobList(jobs);
    co_await RunStageAsync(lead, std::move(run), kOnConsole);
}

Engine::Task<void> ZoScene::RunJobList(List<Job> jobs) {
    // The size is read again on each pass and the job is copied, because the list may change while
    // a job is awaited.
    for (std::size_t i = 0; i < jobs->size(); ++i) {
        const Job job = (*jobs)[i];
        if (job.IsActive()) co_await ZoJobFactory::RunJobAsync(this, job);
    }
    // Scene jobs come last, so their conditions see what the other jobs have written.
    RunSceneJobs(jobs, "scene");
}

// Picks the scene type, keeps the scene jobs written for it and dispatches on it. In scope
// "element" the first scene job names the type, otherwise the model does. For type "if", a job
// with forString "to" is dropped.
void ZoScene::RunSceneJobs(const List<Job>& jobs, const std::string& scope) {
    if (!jobs || jobs->empty()) return;
    std::string sceneType = model ? model->Type().value_or("") : "";
    std::vector<Job> sceneJobs;
    for (const Job& j : *jobs) {
        if (j.type == "scene") sceneJobs.push_back(j);
    }
    if (scope == "element" && !sceneJobs.empty()) sceneType = sceneJobs.front().forString.value_or("");
    std::vector<Job> kept;
    for (const Job& j : sceneJobs) {
        if (j.forString == sceneType) kept.push_back(j);
    }
    // Returns before _dispatchArgs is touched, so a list without a fitting scene job leaves a
    // parked move intact. A folder type goes on without jobs so that its handler can log the
    // warning.
    if (sceneType.find("folder") == std::string::npos && kept.empty()) return;

    _dispatchArgs.action = DispatchAction::Next;
    _dispatchArgs.payload.Reset();
    // Clears the target so that a "default" move cannot reuse the one from an earlier job.
    _dispatchArgs.payload.to.reset();
    _dispatchArgs.payload.stopAllPlugin = _type == "plugin" ? true : stopAllPlugin;

    if (sceneType == "default" || sceneType == "folder") {
        RunSceneDefaultOrFolderJob(sceneType, kept);
    } else if (sceneType == "if") {
        RunSceneIfJob(sceneType, kept);
    } else if (sceneType == "to") {
        RunSceneToJob(sceneType, kept);
    } else if (sceneType == "user_if") {
        RunSceneUserIfJob(sceneType, kept);
    } else if (sceneType == "stay") {
        RunSceneStayJob(sceneType, kept);
    } else if (sceneType == "options") {
        RunSceneOptionsJob(sceneType, kept);
    } else {
        RunSceneUnknownJob(sceneType, kept);
    }
}

void ZoScene::RunSceneDefaultOrFolderJob(const std::string& sceneType, const std::vector<Job>& afterSceneList) {
    if (sceneType.find("folder") != std::string::npos) LogLog::Debug(GetId() + " [warn] FOLDER should be filtered.");
    // Only a "scene" moves on by default, and only the first kept job counts. The target stays
    // unset, which leaves the choice to the model's Next.
    if (_type != "scene" || afterSceneList.empty()) return;
    const Job& first = afterSceneList.front();
    NextScene(first.eventName, first.delay, _dispatchArgs);
}

// Moves at once with "auto", ignoring the event and delay written in the jobs. When no target
// comes back, the scene stays and no move is made.
void ZoScene::RunSceneIfJob(const std::string&, const std::vector<Job>& afterSceneList) {
    const OptStr target = Models::Scene::RunSceneIfJobs(MakeList(afterSceneList), nullptr);
    if (!target) return;
    _dispatchArgs.payload.to = target;
    _dispatchArgs.payload.force = true;
    _nextSceneDelay = 0;
    if (_lifecycle != "mounted") _dispatchArgs.payload.exitTransitionSceneUuid = exitTransitionSceneUuid;
    NextScene("auto", OptStr(), _dispatchArgs);
}

void ZoScene::RunSceneToJob(const std::string&, const std::vector<Job>& afterSceneList) {
    if (afterSceneList.empty()) return;
    const Job& first = afterSceneList.front();
    _dispatchArgs.payload.to = first.to;
    NextScene(first.eventName, first.delay, _dispatchArgs);
}

// Works out the target now, but also stores the job: for a click, OnClick evaluates it again,
// since the values it tests may have changed by then.
void ZoScene::RunSceneUserIfJob(const std::string&, const std::vector<Job>& afterSceneList) {
    if (afterSceneList.empty()) return;
    const Job job = afterSceneList.front();
    if (_lifecycle != "mounted" && job.eventName == "click") {
        LogLog::Debug(GetId() + " Only life-cycle:mounted support sceneJob.event=click");
        return;
    }
    _dispatchArgs.payload.to = Models::Scene::RunSceneIfJobs(MakeList(afterSceneList), props);
    _nextSceneType = "user_if";
    _nextSceneJob = job;
    if (_lifecycle != "mounted" && job.eventName == "auto") {
        _dispatchArgs.payload.exitTransitionSceneUuid = exitTransitionSceneUuid;
    }
    NextScene(job.eventName, job.delay, _dispatchArgs);
}

// Prepares no move. During CG playback, Mounted prepares an exit for a scene of this type instead.
void ZoScene::RunSceneStayJob(const std::string&, const std::vector<Job>&) {}

void ZoScene::RunSceneOptionsJob(const std::string&, const std::vector<Job>&) {}

void ZoScene::RunSceneUnknownJob(const std::string& sceneType, const std::vector<Job>&) {
    LogLog::Debug(GetId() + " [warn] sceneType not support " + sceneType);
}

// Takes the arguments by value, so resolving the target text does not alter the caller's copy. A
// "click" event with delay "500" is only stored; OnClick later calls back with "auto" and "500",
// and the move then runs after that delay.
void ZoScene::NextScene(const OptStr& eventName, const OptStr& delayString, DispatchArgs dispatchArgs) {
    if (stopAllEvents) return;
    const Engine::Json* parameters = props.get();
    if (dispatchArgs.payload.to) {
        dispatchArgs.payload.to = TypeString::Stringlize(*dispatchArgs.payload.to, parameters, false, false);
    }
    const int delay =
        IsBlank(delayString) ? 0 : Number::FromString(TypeString::Stringlize(*delayString, parameters, false, false));

    if (eventName == "click") {
        _nextSceneDelay = static_cast<float>(delay);
        _nextScenePrepared = true;
        // A newly parked move may be scheduled by autoplay again, even if an earlier one already
        // was.
        _autoplayArmed = false;
        _dispatchArgs = dispatchArgs;
        return;
    }
    if (dispatchArgs.payload.to == "stay") return;
    if (delay <= 0) {
        MakeMove(dispatchArgs);
    } else {
        // If another move runs first, MakeMove finds stopAllEvents set when this delay ends and
        // does not move again.
        DelayExecute(delay, [this, dispatchArgs] { MakeMove(dispatchArgs); });
    }
}

// Clears the prepared flag even when events are stopped. The local reference is needed because
// Next may release the scene, and stopAllEvents is written after it.
void ZoScene::MakeMove(DispatchArgs args) {
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    const bool stopped = stopAllEvents;
    _nextScenePrepared = false;
    if (stopped) return;
    // A plugin may still move on after it was destroyed; other types may not.
    if ((_type == "plugin" || !isDestroyed) && model && model->Next) model->Next(args);
    stopAllEvents = true;
}

// Handles a click on the scene, or on a named element of it. If a job bound to that element leads
// to a scene or plugin, the element's own job decides and the scene click is dropped.
void ZoScene::OnClick(const OptStr& elementName) {
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    const std::string id = GetId();
    if (elementName && model && model->CreatedBind()) {
        for (const Job& bind : *model->CreatedBind()) {
            if (IsBlank(bind.element) || !bind.jobs) continue;
            bool matches = false;
            try {
                matches = Regex(*bind.element).IsMatch(*elementName);
            } catch (const std::invalid_argument&) {
                continue;  // a pattern that does not compile matches nothing
            }
            if (!matches) continue;
            for (const Job& sub : *bind.jobs) {
                if (Contains(sub.type, "scene") || Contains(sub.type, "plugin")) {
                    LogLog::Debug(id + " onClick scene, but has gameobjects prevent scene event");
                    return;
                }
            }
        }
    }
    if (!IsAllAnimationCompleted()) {
        LogLog::Debug(id + " onClick scene to skip animations!");
        // The click is not used up by skipping: it goes on to the checks below and can also move
        // the scene.
        StopAllAnimations(false);
    }
    if (!_nextScenePrepared) {
        LogLog::Debug(id + " 'onClickToNext scene, but the nextParams not prepare yet.'");
        return;
    }
    if (stopAllEvents) {
        LogLog::Debug(fmt::format("{0} 'onClickToNext scene, but stopAllEvents={1}'", id,
                                  Engine::Invariant::FormatBool(stopAllEvents)));
        return;
    }
    LogLog::Debug(id + " onClick scene to NextScene");
    if (_nextSceneType == "user_if") {
        _dispatchArgs.payload.to = Models::Scene::RunSceneIfJobs(MakeList<Job>({_nextSceneJob}), props);
    }
    if (_dispatchArgs.payload.to == "stay") return;
    // "auto" makes NextScene carry out the move; passing "click" would only park it again.
    NextScene("auto", Engine::Invariant::FormatFloat(_nextSceneDelay), _dispatchArgs);
}

// Quick autoplay acts like a click without an element, once mounting is done. Normal autoplay
// needs the setting to be exactly 1 and uses its own delay instead of the one stored for the
// click.
void ZoScene::MoveOn() {
    if (isMountingDone && isQuickAutoplay) {
        StopAllAnimations(false);
        if (_nextScenePrepared && !stopAllEvents) {
            OnClick(OptStr());
            // Cleared only after a move was released, so until then later calls try again.
            isQuickAutoplay = false;
        }
        return;
    }
    if (!_nextScenePrepared || stopAllEvents || _autoplayArmed) return;
    if (DbInt("sys.env.autoplay.1") != 1) return;
    const int delay = DbInt("sys.env.autoplayDelay.1");
    // One delayed move per prepared move: the first to run would stop the scene's events anyway.
    _autoplayArmed = true;
    NextScene("auto", std::to_string(delay), _dispatchArgs);
    isQuickAutoplay = false;
}

}  // namespace Render
