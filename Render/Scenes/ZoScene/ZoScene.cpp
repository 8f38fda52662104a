/*
 * Starts, updates and takes down a scene. SetAndStart leads through BeforeInit to Init, which
 * moves the payload's settings into members, borrows and lays out a view object, and starts the
 * lifecycle without waiting for it. Update goes to Mounted until isMounted is set, and to the
 * per-frame stages after that. Destroy runs the leaving stages, and RecycleOrClear stops
 * animations and timers, destroys the elements and gives the view back. Both set _leaving, which
 * keeps a plugin's delayed start from running.
 */
#include "Render/Scenes/ZoScene/ZoScene.h"

#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Screen.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/EventSystem.h"
#include "Render/App/App.h"
#include "Render/Components/Effects/Animation.h"
#include "Render/Components/GameObjects/ElementCollection.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Scenes/Helpers/ZoSceneHelper.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Stage.h"
#include "Render/View/ViewObjects/ViewObjectManager.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

namespace Render {

namespace {

// Whole-number quotient; 0 for a zero divisor.
int Quotient(int a, int b) { return b == 0 ? 0 : a / b; }

}  // namespace

ZoScene::ZoScene(std::weak_ptr<App> app, std::shared_ptr<AbstractBaseScene> model, const DispatchPayload& config)
    : app(std::move(app)), model(std::move(model)), config(config) {
    // Remembered so that AppGone can tell a scene made without an App, for which it answers false,
    // from one whose App has since expired.
    _hadApp = !this->app.expired();
    isDestroyed = false;
}

ZoScene::~ZoScene() = default;

bool ZoScene::AppGone() const {
    if (!_hadApp) return false;
    std::shared_ptr<App> a = app.lock();
    return !a || a->IsDestroyed();
}

std::string ZoScene::GetId() const { return model ? model->Uuid().value_or("") : std::string(); }

Engine::Object* ZoScene::GetRootGameObject() const { return rootGameObject.Get(); }

void ZoScene::SetAndStart() { BeforeInit(); }

// Init runs here as a stage under RunStage; ZoPlugin overrides this and calls Init directly.
void ZoScene::BeforeInit() {
    RunStage(StageFailed(GetId() + " Init"), [this] { Init(); }, kAnyThrow);
}

// The match value compares whole quotients. A 1920x1080 design on a 1080x1920 screen compares 1 >
// 0 and gives 0, matching width; on a 1280x720 screen 1 > 1 is false, which gives 1, matching
// height.
void ZoScene::Init() {
    // Match width only when the design is wider, in whole-number aspect quotients, than the screen.
    const int match = Quotient(config.width, config.height) > Quotient(Engine::Screen::Width(), Engine::Screen::Height())
                          ? 0
                          : 1;

    // Cleared first, so that a model without elements leaves an empty list. The scene works on its
    // own copy of the model's list.
    modelElements.clear();
    if (model && model->Elements()) modelElements = *model->Elements();
    Elements = std::make_shared<ElementCollection>();
    HandoffElements = std::make_shared<ElementCollection>();

    // The payload's settings move into the scene; only the design size stays in config.
    exitTransitionSceneUuid = config.exitTransitionSceneUuid;
    isLoadByRecord = config.isLoadByRecord;
    stopAllPlugin = config.stopAllPlugin;
    skipDBJob = config.skipDbJob;
    // Taken out before Reset empties the payload; the list is filtered further down, after
    // externalSounds has been cleared.
    const List<Element> sounds = config.sounds;
    config.Reset();

    isMounted = false;
    props = MakeJsonMap();
    propsT = MakeJsonMap();
    isCaptured = stopAllEvents = needRenderAll = isQuickAutoplay = false;
    externalSounds.clear();
    _dispatchArgs = DispatchArgs();
    _nextScenePrepared = false;
    _nextSceneType.clear();
    _nextSceneJob = Job();
    _nextSceneDelay = 0;

    // Only music carries over from a loaded save slot.
    if (sounds) {
        for (const Element& e : *sounds) {
            if (e.type == "music") externalSounds.push_back(e);
        }
    }

    ZoSceneViewObject* view = ViewObjectManager::Get<ZoSceneViewObject>();
    // A throw here leaves Init before the lifecycle is started.
    if (!view) throw std::runtime_error("No scene view object");
    _sceneViewObj = Engine::Ref<ZoSceneViewObject>(view);
    view->ResetView();
    view->SetTitle(GetId());
    Engine::Object* root = view->GetContainer();
    root->SetActive(true);
    rootGameObject = Engine::Ref<Engine::Object>(root);
    Engine::UI::Canvas* sharedCanvas = ZoSceneViewObject::GetParentCanvas();
    // Without a shared canvas the root gets no parent.
    root->SetParent(sharedCanvas ? sharedCanvas->GetObject() : nullptr);
    root->Transform().localScale = {1, 1, 1};
    root->Transform().hasChanged = true;
    Engine::Object* sub = view->GetSubGo();
    subGameObject = Engine::Ref<Engine::Object>(sub);
    subGameObjectRect = sub ? &sub->Transform() : nullptr;
    if (sub) {
        RunStage(StageFailed(GetId() + " hiding the sub objects"), [sub] {
            // The loop walks a copy of the child list, so a change to the real list while children
            // are being hidden can't disturb it.
            for (const auto& child : std::vector<std::shared_ptr<Engine::Object>>(sub->Children())) child->SetActive(false);
        });
    }

    std::weak_ptr<ZoScene> weak = weak_from_this();
    ZoScene* raw = this;
    if (Engine::UI::Button* button = view->GetUIButton()) {
        // The listener holds a weak reference, so the button doesn't keep the scene alive. For a
        // scene owned by a shared_ptr, a failed lock drops the click before raw is used, and a
        // successful one keeps the scene alive until OnClick returns. A scene without such an
        // owner is called through raw directly.
        button->onClick.AddListener([weak, raw, tracked = !weak.expired()] {
            std::shared_ptr<ZoScene> keep = weak.lock();
            if (tracked && !keep) return;
            LogLog::Debug(raw->GetId() + " root onClick");
            Engine::Object* selected = Engine::UI::EventSystem::CurrentSelectedGameObject();
            raw->OnClick(selected ? OptStr(selected->Name()) : OptStr());
        });
    }
    Engine::UI::Image* image = view->GetUIImage();
    if (image) {
        if (Engine::Object* o = image->GetObject()) {
            o->Transform().sizeDelta = {static_cast<float>(config.width), static_cast<float>(config.height)};
            o->Transform().hasChanged = true;
        }
        // Black at an alpha of 10/255, about 0.04, so the image is almost invisible.
        image->color = {0, 0, 0, 10.0f / 255.0f};
    }

    if (sharedCanvas) {
        if (Engine::Object* c = sharedCanvas->GetObject()) {
            c->Transform().sizeDelta = {static_cast<float>(Engine::Screen::Width()),
                                        static_cast<float>(Engine::Screen::Height())};
            c->Transform().hasChanged = true;
        }
    }
    if (sub) {
        sub->SetParent(root);
        sub->Transform().localScale = {1, 1, 1};
        sub->Transform().hasChanged = true;
    }
    if (Engine::UI::CanvasScaler* scaler = ZoSceneViewObject::GetParentCanvasScaler()) {
        scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {static_cast<float>(config.width), static_cast<float>(config.height)};
        scaler->matchWidthOrHeight = static_cast<float>(match);
    }

    view->SetVisible(true);

    // A scene with an exit transition waits above the entering one.
    exitTransitionJobs = *SceneTransitionJobs(model ? model->BeforeDestroy() : nullptr, true);
    view->SetSortingOrder(exitTransitionJobs.empty() ? 1 : 10);

    // The advertisement's background lets clicks through.
    if (image) image->raycastTarget = GetId() != "advertisement";

    // A plugin starts 10 ms later, unless it was closed by then.
    if (_type == "plugin") {
        // Capturing this is enough for a scene owned by a shared_ptr, because DelayExecute locks
        // its weak reference before it runs the action. The check is made when the timer fires, so
        // it sees a close that happened during the delay.
        DelayExecute(10, [this] {
            if (!IsLeaving()) Lifecycle().Detach();
        });
    } else {
        Lifecycle().Detach();
    }
}

JsonMap ZoScene::GetMergedProps(const JsonMap& props) {
    if (!props) return nullptr;
    return MakeJsonMap(*props);
}

// The helper works from props, and its result becomes propsT. A null result is replaced by an
// empty map, so code that reads propsT needn't handle a missing table.
void ZoScene::SetProps(const Map<Prop>& propsConfig, const JsonMap& parameters, const List<I18nConfig>& tConfig) {
    JsonMap resolved = ZoSceneHelper::SetProps(props, propsConfig, parameters, tConfig);
    propsT = resolved ? resolved : MakeJsonMap();
}

void ZoScene::DelayExecute(int delay, Action action) {
    std::weak_ptr<ZoScene> weak = weak_from_this();
    const bool tracked = !weak.expired();
    // The timer takes seconds, so a delay of 10 becomes 0.01; zero and negative delays become 0.
    Engine::MainQueue::AddTimer(delay > 0 ? delay / 1000.0 : 0.0, [weak, tracked, action = std::move(action)] {
        // A scene that had no shared_ptr owner when the timer was set can't be checked later, so
        // its action runs unconditionally.
        if (tracked) {
            std::shared_ptr<ZoScene> keep = weak.lock();
            if (!keep || keep->AppGone()) return;
            if (action) action();
            return;
        }
        if (action) action();
    });
}

Engine::Task<void> ZoScene::Update() {
    // Holds the scene across the awaits below, where its other owners could let go of it.
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    MoveOn();
    if (isMounted) {
        co_await BeforeUpdate();
        if (Elements) {
            for (const auto& obj : Elements->Items()) {
                if (!obj) continue;
                const std::string type = obj->GetZoType();
                // Other element types get no per-frame call from here.
                if (type == "animation" || type == "component") obj->Update();
            }
        }
        co_await Updated();
    } else {
        co_await Mounted();
    }
}

Engine::Task<void> ZoScene::Destroy(Action callback) {
    std::shared_ptr<ZoScene> keep = weak_from_this().lock();
    // Set ahead of the first await, so that a plugin start still waiting on its timer finds the
    // scene leaving.
    _leaving = true;
    const std::string lead = StageFailed(GetId() + " Destroy");
    Engine::Task<void> stages = LeavingStages();
    co_await RunStageAsync(lead, std::move(stages), kAnyThrow);
    if (callback) callback();
}

Engine::Task<void> ZoScene::LeavingStages() {
    co_await BeforeDestroy();
    // Changes only after BeforeDestroy has ended, so those jobs still run under the previous
    // lifecycle name.
    _lifecycle = "destroy";
    co_await Destroyed();
}

// Animations and timers are stopped before the objects they could act on are destroyed. Each step
// is a stage of its own, so that a failure in one doesn't keep the later ones from running. What
// is left in HandoffElements was not taken over by AddGameObject, which removes the objects it
// takes, so it is destroyed here too. The flag set at the end turns later calls into no-ops.
void ZoScene::RecycleOrClear() {
    if (isDestroyed) return;
    _leaving = true;
    RunStage(StageFailed(GetId() + " StopAllAnimations"), [this] { StopAllAnimations(true); });
    RunStage(StageFailed(GetId() + " ClearTimers"), [this] { ClearTimers(); });
    DestroyElements(Elements);
    DestroyElements(HandoffElements);
    if (ZoSceneViewObject* view = _sceneViewObj.Get())
        RunStage(StageFailed(GetId() + " view recycle"), [view] { ViewObjectManager::Recycle(view); });
    // Dropped so that this scene can't reach a view it has given back.
    _sceneViewObj = Engine::Ref<ZoSceneViewObject>();
    isDestroyed = true;
}

void ZoScene::DestroyElements(const std::shared_ptr<IElementCollection>& collection) {
    if (!collection) return;
    for (const auto& obj : collection->Items()) {
        // One stage per object, so a failing Destroy doesn't leave the rest of the collection
        // standing.
        if (obj) RunStage(StageFailed(GetId() + " element destroy"), [&obj] { obj->Destroy(); });
    }
    collection->Clear();
}

void ZoScene::ClearTimers() {
    if (_timers.empty()) return;
    std::vector<std::shared_ptr<Engine::Sequence>> timers;
    // The list is moved to a local first, so a callback that adds a timer during the loop changes
    // _timers and not the vector being walked.
    timers.swap(_timers);
    for (const auto& seq : timers) {
        if (!seq) continue;
        seq->Restart(true);
        seq->Kill(true);
    }
}

}  // namespace Render
