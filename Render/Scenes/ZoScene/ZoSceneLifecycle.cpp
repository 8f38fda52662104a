/*
 * Takes a scene from creation to mounted and runs the model's jobs for each stage. CreationStages
 * awaits the stages in order and checks stopAllEvents between them, because a job may already have
 * moved the scene on. BeforeMount builds the elements, plays the enter transition and sets
 * isMountingDone; Mounted is a separate step that does nothing until this flag is set and the
 * typewriters are done. _lifecycle holds the stage name, which the scene-job handlers read.
 */
#include "Engine/UI/CanvasGroup.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/TypeString.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/Float.h"
#include "Render/Utils/Regex.h"
#include "Render/Utils/Stage.h"

namespace Render {

namespace {

// Title and content texts are "$" template text unless written as a template function.
std::string TitleSource(const OptStr& text) {
    static const Regex templateFunction(R"(^/([a-zA-Z]+)\((.*)\))");
    // "/t(a)" matches and is returned unchanged, while "Hello" becomes "$Hello".
    const std::string value = text.value_or("");
    return templateFunction.IsMatch(value) ? value : "$" + value;
}

}  // namespace

// Splits a job list in two, keeping its order: true gives the "sceneTransition" jobs, false the
// rest. The result is never null, so callers can test it for emptiness directly.
List<Job> ZoScene::SceneTransitionJobs(const List<Job>& jobs, bool transitions) {
    auto out = MakeList<Job>();
    if (!jobs) return out;
    for (const Job& j : *jobs) {
        if ((j.type == "sceneTransition") == transitions) out->push_back(j);
    }
    return out;
}

// Callers pass a named list: GCC 12 destroys a conditional's temporary twice across co_await.
Engine::Task<void> ZoScene::RunLifecycleList(const List<Job>& jobs) {
    if (jobs && !jobs->empty()) co_await RunJobsAsync(jobs);
}

Engine::Task<void> ZoScene::Lifecycle() {
    // Keeps the scene alive through all stages, even if a job makes its owner drop it.
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    const std::string lead = StageFailed(GetId() + " Lifecycle");
    Engine::Task<void> stages = CreationStages();
    co_await RunStageAsync(lead, std::move(stages), kAnyThrow);
}

Engine::Task<void> ZoScene::CreationStages() {
    co_await BeforeCreate();
    if (stopAllEvents) co_return;
    co_await Created();
    InitElement();
    if (stopAllEvents) co_return;
    // Props must be in place before BeforeMount, whose effects and texts are resolved against
    // them.
    if (model) SetProps(model->Props(), model->Parameters, model->Job.t);
    SetWatch();
    co_await BeforeMount();
    if (stopAllEvents) co_return;
    // Runs after BeforeMount, so the elements its jobs may refer to have been added.
    co_await CreatedBind();
}

// Translates the stored elements in place, so BeforeMount creates its objects from translated
// records. Without a language they stay as they are.
void ZoScene::InitElement() {
    const std::optional<std::string> language = Db::GetLanguage();
    if (!language || language->empty()) return;
    for (Element& e : modelElements) ZoSceneHelper::TranslateElement(e);
}

Engine::Task<void> ZoScene::BeforeCreate() {
    _lifecycle = "beforeCreate";
    {
        List<Job> jobs = model ? model->BeforeCreate() : nullptr;
        co_await RunLifecycleList(jobs);
    }
    // Called even when a job has stopped the scene; the flag tells the receiver which case it is.
    if (BeforeCreateAction) BeforeCreateAction(stopAllEvents);
}

Engine::Task<void> ZoScene::Created() {
    _lifecycle = "created";
    {
        List<Job> jobs = model ? model->Created() : nullptr;
        co_await RunLifecycleList(jobs);
    }
}

// Like BeforeUpdate and Updated, it leaves _lifecycle at the value of the last named stage.
Engine::Task<void> ZoScene::CreatedBind() {
    List<Job> jobs = model ? model->CreatedBind() : nullptr;
    co_await RunLifecycleList(jobs);
}

Engine::Task<void> ZoScene::BeforeUpdate() {
    List<Job> jobs = model ? model->BeforeUpdate() : nullptr;
    co_await RunLifecycleList(jobs);
}

Engine::Task<void> ZoScene::Updated() {
    List<Job> jobs = model ? model->Updated() : nullptr;
    co_await RunLifecycleList(jobs);
}

Engine::Task<void> ZoScene::BeforeDestroy() {
    _lifecycle = "beforeDestroy";
    const List<Job> jobs = model ? model->BeforeDestroy() : nullptr;
    // Transition jobs are left out, because ExitTransition plays the exit from its own list.
    if (jobs && !jobs->empty()) co_await RunJobsAsync(SceneTransitionJobs(jobs, false));
}

Engine::Task<void> ZoScene::Destroyed() {
    _lifecycle = "destroyed";
    {
        List<Job> jobs = model ? model->Destroyed() : nullptr;
        co_await RunLifecycleList(jobs);
    }
}

// Order matters: ordinary jobs first, then sounds and elements, then the enter transition, and
// last the element animations.
Engine::Task<void> ZoScene::BeforeMount() {
    _lifecycle = "beforeMount";
    if (BeforeBeforeMount) BeforeBeforeMount(exitTransitionSceneUuid);

    const List<Job> beforeMount = model ? model->BeforeMount() : nullptr;
    if (beforeMount && !beforeMount->empty()) co_await RunJobsAsync(SceneTransitionJobs(beforeMount, false));

    const List<Effect> sceneEffects = model ? model->Effects() : nullptr;
    // Not awaited, so the scene effects play while the elements are being built.
    RunEffects(sceneEffects).Detach();
    if (stopAllEvents) co_return;

    // Iterates over a copy, since adding an object may change the member list.
    for (const Element& sound : std::vector<Element>(externalSounds)) AddGameObject(sound);

    // A scene that fades in from the start stays invisible until its fade begins.
    if (!isQuickAutoplay && beforeMount) {
        const List<Job> enterTransitions = SceneTransitionJobs(beforeMount, true);
        for (const Job& j : *enterTransitions) {
            if (!j.effects) continue;
            for (const Effect& effect : *j.effects) {
                if (effect.forString != "fadeIn") continue;
                // A fade with a delay leaves the scene visible until the delay ends, so it must
                // not be hidden early.
                if (Float::FromString(effect.tweenConfig.delay.value_or("")) > 0) continue;
                if (Engine::Object* root = rootGameObject.Get()) {
                    auto* group = root->GetComponent<Engine::UI::CanvasGroup>();
                    if (!group) group = root->AddComponent<Engine::UI::CanvasGroup>();
                    // Set before the elements are added; otherwise they could show at full opacity
                    // until the transition starts.
                    group->alpha = 0;
                }
            }
        }
    }

    std::string title;
    std::string content;
    const std::size_t count = modelElements.size();
    // The fixed count leaves out elements appended during the loop, and the second test guards
    // against a list that shrinks.
    for (std::size_t i = 0; i < count && i < modelElements.size(); ++i) {
        // A copy, because adding an object may reallocate modelElements and leave a reference
        // dangling.
        const Element record = modelElements[i];
        std::shared_ptr<ZoGameObject> obj = AddGameObject(record);
        if (record.IsActive() && (record.forString == "title" || record.forString == "content")) {
            // The history keeps the line in the language it was read in.
            Element shown = record;
            ZoSceneHelper::TranslateElement(shown);
            // With several active titles or contents, the last one is kept.
            std::string value = TypeString::Stringlize(TitleSource(shown.text), propsT.get(), true, false);
            (record.forString == "title" ? title : content) = std::move(value);
        }
        if (obj && record.effects && !record.effects->empty()) PrepareElementEffects(obj, record.effects);
    }
    // Handed-over objects that no element took would otherwise stay on the stage.
    DestroyElements(HandoffElements);

    // No history row is written when isLoadByRecord is set or both texts are empty.
    if (!isLoadByRecord && (!title.empty() || !content.empty())) {
        Engine::Json row = Engine::Json::object();
        row["uuid"] = GetId();
        row["name"] = model ? model->Name().value_or("") : "";
        row["title"] = title;
        row["content"] = content;
        Db::GetDao("sys", "game_log")->InsertOne(std::move(row));
    }

    co_await EnterTransition();
    // Starts after the awaited transition, so a typewriter does not type behind it.
    RunElementEffects();
    // Set last: Mounted checks this flag together with the typewriters, which must already be
    // playing by then.
    isMountingDone = true;
}

// May be called repeatedly; calls that come too early return without effect, and the first one
// that passes every test does the work.
Engine::Task<void> ZoScene::Mounted() {
    if (stopAllEvents || !isMountingDone || !IsAllAnimationCompleted() || _mountedStarted) co_return;
    // Set before the jobs are awaited, so a second call during that wait cannot run them again.
    _mountedStarted = true;
    _lifecycle = "mounted";
    {
        List<Job> jobs = model ? model->Mounted() : nullptr;
        co_await RunLifecycleList(jobs);
    }
    // Becomes true only after the mounted jobs have finished, unlike _lifecycle, which changes
    // before they start.
    isMounted = true;
    skipDBJob = false;
    if (OnMounted) OnMounted(exitTransitionSceneUuid);
    // A "stay" scene prepares no move of its own, so during CG playback a click would do nothing.
    // Preparing the exit gives the click something to release.
    if (isCgPlaying && model && model->Type() == "stay" && !_nextScenePrepared) {
        DispatchPayload payload = _dispatchArgs.payload;
        payload.Reset();
        payload.force = true;
        _dispatchArgs = DispatchArgs(DispatchAction::ExitCgPlayback, payload);
        _nextScenePrepared = true;
    }
}

}  // namespace Render
