/*
 * Runs a story from its asset bundle: the constructor parses the game data, Init prepares
 * language, store and saved state, and Dispatcher moves from scene to scene. A move passes through
 * DeferMove and Play, then EntryStep once the previous scene has left, and the new scene calls
 * back into Handoff and MountedCleanUp while it mounts. The flag `dispatching` is a gate closed
 * from Dispatcher to EntryStep, so a path that starts no scene has to open it again. Callbacks
 * reach the App through weak references, so it must be owned by a shared_ptr. Destroy first runs
 * the work still pending, then lets the model go.
 */
#include "Render/App/App.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "Engine/Core/Console.h"
#include "Engine/Core/Input.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/ResetRegistry.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Time.h"
#include "Engine/IO/AssetBundle.h"
#include "Engine/Scene/SceneManager.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Database/LocalDb.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/I18n.h"
#include "Render/Models/Plugin.h"
#include "Render/Models/Scene.h"
#include "Render/Scenes/Jobs/ZoJobKinds.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Structs/Constants.h"
#include "Render/Utils/LogLog.h"
#include "Render/Utils/Number.h"
#include "Render/Utils/Stage.h"
#include "Render/Utils/JSON.h"
#include "Render/View/LoadingView/LoadingCycle.h"
#include "Render/View/Popup/PopupSigninSignup.h"
#include "Render/View/Request/Request.h"

namespace Render {

Config App::config;
std::map<std::string, Component> App::_cacheComp;
std::vector<std::shared_ptr<ZoGameObject>> App::audios;
int App::storeId = 0;
OptStr App::storeGamePackType;
std::string App::platform;
std::string App::currentSceneUuid;
OptStr App::env;
bool App::preventQuickPlay = false;

namespace {
// These fields are static and outlive any one App, so they are put back to their defaults from
// here.
const Engine::ResetEntry kReset{"App", Engine::ResetRank::kProgramState, [] {
    App::config = {};
    App::_cacheComp.clear();
    App::audios.clear();
    App::storeId = 0;
    App::storeGamePackType.reset();
    App::platform.clear();
    App::currentSceneUuid.clear();
    App::env.reset();
    App::preventQuickPlay = false;
}};

constexpr const char* kGameJson = "Assets/AssetBundleResources/game.json";
// Game data larger than this is refused before it is read.
constexpr std::uint64_t kMaxGameJsonBytes = std::uint64_t(64) << 20;

// Returns a reference, so the empty string is static and the argument must live as long as the
// result is used.
const std::string& Text(const OptStr& text) {
    static const std::string empty;
    return text ? *text : empty;
}

// The click keys besides pointer button 0.
constexpr Engine::KeyCode kClickKeys[] = {Engine::KeyCode::LeftControl, Engine::KeyCode::RightControl,
                                          Engine::KeyCode::Space, Engine::KeyCode::Z};

// Poll is GetKeyDown, GetKey or GetKeyUp, so press, hold and release all test the same set of
// keys.
template <class Poll>
bool AnyClickKey(Poll poll) {
    for (auto k : kClickKeys)
        if (poll(k)) return true;
    return false;
}

}  // namespace

// Without a bundle the App is built but has no model, and Init and Dispatcher then return at once.
// Missing or oversized game data raises instead.
App::App(const Config& c, std::shared_ptr<Engine::AssetBundle> bundle) {
    ZoJobKinds::RegisterAll();
    config = c;
    scene = Engine::SceneManager::GetOrCreateScene("render");
    Engine::SceneManager::SetActiveScene(scene);

    Request::resourceBaseUrl = c.resourceBaseUrl;
    // Turned on only after the game data has parsed, so an early return or an exception leaves it
    // off.
    Request::useBundle = false;

    if (!bundle) {
        LogLog::Error("App can't start, because gameData and bundle are null");
        return;
    }
    Request::assetBundle = bundle;
    // The limit is 64 << 20 = 67108864 bytes, and a file of exactly that size passes. When the
    // bundle gives no size, the test is skipped and GetText decides.
    if (auto size = bundle->Size(kGameJson); size && *size > kMaxGameJsonBytes)
        throw std::runtime_error(std::string(kGameJson) + " holds " + std::to_string(*size) +
                                 " bytes, more than the 64 MB game data may have");
    auto text = bundle->GetText(kGameJson);
    if (!text) throw std::runtime_error(std::string("The game bundle has no readable ") + kGameJson);
    model = std::make_unique<Game>(Root::Parse(*text));
    Request::useBundle = true;
    // Our skeletal graphic draws without a material of its own: spineDefaultMaterial stays none.
    HidePopups();
}

App::~App() = default;

void App::Init() {
    if (destroyed_ || !model) return;
    if (BeforeInit) BeforeInit();

    // A press already held at this point goes on from the ring's fill, because BeginLongPress,
    // which sets both to zero, needs a key going down.
    _longPressTimer = _longPressProgress = LoadingCycle::Singleton()->CurrentPercentage;

    // The shared list is emptied before the first Destroy, so an audio that touches `audios` while
    // it closes cannot disturb this loop.
    auto live = std::move(audios);
    audios.clear();
    for (auto& audio : live)
        if (audio) audio->Destroy();

    const Root& data = Game::staticData;
    Database::LocalDb::Init(Text(data.app.uuid));
    Db::InstallCg(*model);

    std::string language = Db::GetLanguage().value_or("");
    // A saved language wins. The story's default is used only when there is none, and is then
    // saved as the choice.
    if (language.empty()) {
        language = Text(data.app.default_lang);
        Db::SetLanguage(language, "");
    }
    I18n::SetLocale(language);
    I18n::SetConfig(data.app.meta.t);

    storeId = data.store.id;
    storeGamePackType = data.store.game_pack_type;
    RequestStoreConfig();

    Dispatcher(DispatchArgs(DispatchAction::Init));
    // Entering the first scene may have led to Destroy; the rest of Init must not run then.
    if (destroyed_) return;

    auto resolutionType = Db::Get("sys.env.resolutionType.1");
    // Going through text lets a saved number 2 and a saved "2" both select the full-screen window
    // at the present size. Any other value leaves the window as it is.
    if (resolutionType && Number::FromString(JSON::ToText(*resolutionType)) == 2)
        Engine::Screen::SetResolution(Engine::Screen::Width(), Engine::Screen::Height(),
                                      Engine::FullScreenMode::FullScreenWindow);

    if (AfterInit) AfterInit();
}

// args is taken by value because the loop rewrites it: a Next that leaves CG playback becomes
// ExitCgPlayback and then Init within the same call. Messages that arrive while the gate is closed
// are dropped, not queued, unless they carry force.
void App::Dispatcher(DispatchArgs args) {
    if (destroyed_ || !model) return;
    ++dispatchDepth_;
    // A scene may dispatch while it is being entered, which nests a call inside this one. The
    // destructor covers every return, and only the outermost call clears the chain that DeferMove
    // checks.
    struct Leave {
        App& app;
        ~Leave() {
            if (--app.dispatchDepth_ == 0) app.chainPlayed_.clear();
        }
    } leave{*this};
    // ExitCgPlayback and a CG replay that leaves its CG hand the message back to the top.
    for (;;) {
        if (dispatching && !args.payload.force) {
            LogLog::Debug("dispatching...prevent double dispatch");
            return;
        }
        dispatching = true;
        // Loading a record may lead anywhere in the story, so the target must not be tested
        // against the current CG.
        if (args.payload.isLoadByRecord) isCgPlaying = false;

        // force is set after Reset and is needed because this call has already closed the gate;
        // without it the next turn of the loop would drop its own message.
        const auto exitCgPlayback = [&] {
            args.action = DispatchAction::ExitCgPlayback;
            args.payload.Reset();
            args.payload.force = true;
        };

        switch (args.action) {
            case DispatchAction::ExitCgPlayback:
                // Opened here so that the Init turn passes the gate without force.
                dispatching = false;
                isCgPlaying = false;
                args.action = DispatchAction::Init;
                args.payload.Reset();
                continue;

            case DispatchAction::Next: {
                // A target named in the payload wins over the story's order.
                Game::Scene target = IsBlank(args.payload.to) ? model->NextScene(currentScene, true)
                                                              : model->FindSceneByUuid(args.payload.to);
                // Folders cannot be played, so the search goes on past them. A blank uuid means
                // the end of the story.
                while (!IsBlank(target.uuid) && target.type == Constants::SCENE::FOLDER)
                    target = model->NextScene(target, true);
                if (!IsBlank(target.uuid)) {
                    // During CG playback only scenes inside the current CG may follow. Any other
                    // target ends the playback and starts the story from its first scene.
                    if (!isCgPlaying || model->CheckSceneInScene(currentCg, target)) {
                        if (DeferMove(args, target)) return;
                        Play(target, args.payload);
                        return;
                    }
                    exitCgPlayback();
                    continue;
                }
                if (isCgPlaying) {
                    exitCgPlayback();
                    continue;
                }
                // The story is over but the App is not: a later message, such as Init, must still
                // get in.
                dispatching = false;
                LogLog::Debug("GAME OVER");
                return;
            }

            case DispatchAction::Init: {
                Game::Scene start;
                // A start without a uuid, placed at -1, makes NextScene give the first scene of
                // the story.
                start.seq = -1;
                Game::Scene first = model->NextScene(start, true);
                // Asked before anything is torn down: a deferred Init comes back in the next frame
                // and does all its work then.
                if (!IsBlank(first.uuid) && DeferMove(args, first)) return;
                isCgPlaying = false;
                // Cleared before Play, which then finds no previous scene: no exit transition is
                // filled in and the first scene is entered at once.
                sceneCanvas.reset();
                currentScene = {};
                StopAll("");
                InstallDb(*model, true);
                if (!IsBlank(first.uuid)) {
                    _homeSceneUuid = *first.uuid;
                    args.payload.Reset();
                    Play(first, args.payload);
                } else {
                    // A story without scenes must not keep every later message out.
                    dispatching = false;
                    LogLog::Debug("GAME OVER");
                }
                return;
            }

            default:
                dispatching = false;
                LogLog::Debug(fmt::format("scene.dispatcher: Error action with {0}", static_cast<int>(args.action)));
                return;
        }
    }
}

// Breaks up chains of scenes that move on while they are being entered, which would otherwise nest
// calls without end. If A moves to B and B back to A, the second A arrives at depth 3, is found in
// chainPlayed_ and waits for the next frame. New scenes may nest down to depth 32. A call at depth
// 1 is never deferred.
bool App::DeferMove(const DispatchArgs& args, const Game::Scene& target) {
    constexpr int kInlineChain = 32;
    const std::string uuid = Text(target.uuid);
    const bool again = std::find(chainPlayed_.begin(), chainPlayed_.end(), uuid) != chainPlayed_.end();
    if (dispatchDepth_ > 1 && (again || dispatchDepth_ > kInlineChain)) {
        // Without this the posted message would meet a closed gate and be dropped as a double
        // dispatch.
        dispatching = false;
        LogLog::Debug("scene.dispatcher: move to " + uuid + " waits for the next frame");
        // The whole message is posted, not the target found for it, so the target is worked out
        // again in the next frame.
        Engine::MainQueue::PostNextFrame(Guarded<>([args](App& a) { a.Dispatcher(args); }));
        return true;
    }
    chainPlayed_.push_back(uuid);
    return false;
}

void App::Play(const Game::Scene& nextScene, DispatchPayload payload) {
    const bool stopAll = payload.stopAllPlugin || isCgPlaying;
    payload.width = config.width;
    payload.height = config.height;
    // An exit scene named by the caller is kept; otherwise the scene being left is the one to play
    // its exit transition.
    if (IsBlank(payload.exitTransitionSceneUuid) && !IsBlank(currentScene.uuid))
        payload.exitTransitionSceneUuid = currentScene.uuid;

    std::shared_ptr<ZoScene> prev = sceneCanvas;
    const std::string prevUuid = prev ? prev->GetId() : std::string();

    std::shared_ptr<Models::Scene> sceneModel;
    // A scene visited before gets its earlier model back, found by uuid; a first visit adds a new
    // one.
    for (auto& m : _sceneModels)
        if (m->Uuid() == nextScene.uuid) {
            sceneModel = m;
            break;
        }
    if (!sceneModel) {
        sceneModel = std::make_shared<Models::Scene>(nextScene);
        _sceneModels.push_back(sceneModel);
    }
    // Assigns the delegates again, so a reused model does not collect second handlers.
    Subscribe(*sceneModel);

    const std::string uuid = Text(sceneModel->Uuid());
    Db::SetCurrentSceneUuid(uuid);
    Db::SetCgUnlock(Text(nextScene.parent_uuid));
    currentSceneUuid = uuid;

    auto next = std::make_shared<ZoScene>(weak_from_this(), sceneModel, payload);
    // The callbacks hold both scenes weakly, so neither the leaving scene nor the new one keeps
    // the other alive.
    std::weak_ptr<ZoScene> weakNext = next;
    std::weak_ptr<ZoScene> weakPrev = prev;
    next->FireWatchHandler = Guarded<const std::string&>([](App& a, const std::string& path) { a.WatchHandler(path); });
    next->BeforeCreateAction = Guarded<bool>([stopAll](App& a, bool stopAllEvents) {
        if (a.sceneCanvas) a.sceneCanvas->stopAllPlugin = stopAll && stopAllEvents;
    });
    // The id is captured as text beside the weak pointer: if the previous scene object is gone by
    // the time of mounting, Handoff can still look for its entry in `scenes`.
    next->BeforeBeforeMount = Guarded<const OptStr&>([weakPrev, prevUuid, stopAll](App& a, const OptStr& exitUuid) {
        a.Handoff(weakPrev.lock(), prevUuid, stopAll, exitUuid);
    });
    next->OnMounted = Guarded<const OptStr&>([uuid](App& a, const OptStr& exitUuid) { a.MountedCleanUp(uuid, exitUuid); });
    next->OnSnapshot = Guarded<ZoScene::SnapshotCapture>([](App& a, ZoScene::SnapshotCapture capture) { a.Snapshot(capture); });

    // Must be set before the previous scene starts to leave, since EntryStep compares with it to
    // tell whether the new scene is still wanted.
    sceneCanvas = next;
    next->isCgPlaying = isCgPlaying;

    if (prev) {
        // Each leaving scene's callback enters the scene it was made for; the leaving stages log their
        // own failures and call back anyway.
        prev->Destroy(Guarded<>([weakNext, nextScene](App& a) {
                if (auto s = weakNext.lock()) a.EntryStep(s, nextScene);
            }))
            .Detach();
    } else {
        EntryStep(next, nextScene);
    }
}

void App::EntryStep(const std::shared_ptr<ZoScene>& s, const Game::Scene& nextScene) {
    // A scene superseded by a forced dispatch while its predecessor was leaving never starts, and no
    // scene is started twice.
    if (s != sceneCanvas) return;
    if (std::find(scenes.begin(), scenes.end(), s) != scenes.end()) return;
    // Listed before it starts, because MountedCleanUp looks for the mounted scene here.
    scenes.push_back(s);
    currentScene = nextScene;
    currentZoScene = s;
    // Opened before SetAndStart: a scene may ask for the next one while it starts, and that nested
    // message would otherwise be refused.
    dispatching = false;
    CheckIfPopupSignAd();
    s->SetAndStart();
}

// Called by the new scene ahead of its mounting. It fires the one-time Mounted callback, moves
// matching objects from the previous scene to the new one, then sends the scenes being left into
// their exit transitions.
void App::Handoff(const std::shared_ptr<ZoScene>& prev, const std::string& prevUuid, bool stopAll,
                  const OptStr& exitTransitionSceneUuid) {
    if (Mounted) {
        // Taken out before the call, so it fires once and a handler may set a new Mounted without
        // having it wiped.
        auto mounted = std::move(Mounted);
        Mounted = nullptr;
        mounted();
    }

    if (prev && prev->Elements && sceneCanvas && sceneCanvas->HandoffElements) {
        for (const auto& g : prev->Elements->Items()) {
            if (!g) continue;
            for (const Element& e : sceneCanvas->modelElements) {
                // Only active animation, spine and video elements with a hand-off key qualify, and
                // both type and key must match the old object.
                if (IsBlank(e.handoffKey) || !e.IsActive()) continue;
                if (e.type != Constants::ELEMENT::ANIMATION && e.type != Constants::ELEMENT::SPINE &&
                    e.type != Constants::ELEMENT::VIDEO)
                    continue;
                if (g->GetZoType() == Text(e.type) && g->GetHandoffKey() == Text(e.handoffKey)) {
                    // One hand-over per object, however many records match it.
                    sceneCanvas->HandoffElements->AddElement(g);
                    break;
                }
            }
        }
        // Removal waits until the loop above is done, since it changes the list that loop walks.
        // Afterwards only the new scene holds the objects.
        for (const auto& g : sceneCanvas->HandoffElements->Items()) prev->Elements->RemoveElement(g);
    }

    const auto leave = [&](const std::string& id) {
        auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s && s->GetId() == id; });
        if (it == scenes.end()) return;
        std::shared_ptr<ZoScene> x = *it;
        x->ExitTransition([] {}).Detach();
        if (stopAll) StopAll("plugin");
        // Searched again because the exit transition and StopAll may have changed `scenes`, which
        // would make the earlier iterator invalid.
        it = std::find(scenes.begin(), scenes.end(), x);
        if (it != scenes.end()) scenes.erase(it);
    };
    // The named scene leaves first, and only when it differs from the previous one, so no scene is
    // sent out twice.
    if (!IsBlank(exitTransitionSceneUuid) && *exitTransitionSceneUuid != prevUuid) leave(*exitTransitionSceneUuid);
    if (!prevUuid.empty()) leave(prevUuid);
}

// Recycles the scenes listed before the mounted one, apart from the one named for an exit
// transition. With A, B and C listed, C mounted and B named, only A goes.
void App::MountedCleanUp(const std::string& uuid, const OptStr& exitTransitionSceneUuid) {
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& s) { return s && s->GetId() == uuid; });
    if (it == scenes.end()) return;
    // Walking backwards keeps an erase from shifting entries still to be visited. The range test
    // covers a list that shrank further during RecycleOrClear.
    for (auto j = static_cast<std::ptrdiff_t>(it - scenes.begin()); j >= 0; --j) {
        if (j >= static_cast<std::ptrdiff_t>(scenes.size())) continue;
        std::shared_ptr<ZoScene> s = scenes[static_cast<std::size_t>(j)];
        if (!s || s->SceneType() != "scene") continue;
        const std::string id = s->GetId();
        if (id == uuid || exitTransitionSceneUuid == id) continue;
        s->RecycleOrClear();
        auto at = std::find(scenes.begin(), scenes.end(), s);
        if (at != scenes.end()) scenes.erase(at);
    }
}

// Plugins are hidden for the capture, except those with "option" in their id.
void App::Snapshot(const std::function<void(std::function<void()>)>& capture) {
    for (auto& p : plugins)
        if (p && p->GetId().find("option") == std::string::npos)
            if (auto* root = p->rootGameObject.Get()) root->SetActive(false);
    if (!capture) return;
    std::weak_ptr<App> weak = weak_from_this();
    // The capture decides when to show the plugins again, perhaps after the App is gone, so the
    // App is held weakly.
    capture([weak] {
        auto self = weak.lock();
        if (!self) return;
        for (auto& p : self->plugins)
            if (p)
                if (auto* root = p->rootGameObject.Get()) root->SetActive(true);
    });
}

void App::WatchHandler(const std::string& path) {
    // Both lists are walked by index with a copied pointer, since a handler may open or close
    // entries, and that would invalidate iterators.
    for (std::size_t i = 0; i < plugins.size(); ++i)
        if (auto p = plugins[i]) p->WatchHandler(path);
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (auto s = scenes[i]) s->WatchHandler(path);
}

// "plugin" and "scene" each close one list; any other text, such as "", closes both, plugins
// first.
void App::StopAll(const std::string& type) {
    const auto close = [](auto& list) {
        // The list is empty before the first Destroy, so code run while closing sees none of the
        // old entries and may add new ones.
        auto closing = std::move(list);
        list.clear();
        for (auto& s : closing) {
            if (!s) continue;
            // The list no longer owns the scene, so the callback keeps it alive until it has left
            // and been recycled.
            std::shared_ptr<ZoScene> keep = s;
            s->Destroy([keep] { keep->RecycleOrClear(); }).Detach();
        }
    };
    RestoreAllMenus();
    if (type == "plugin") {
        close(plugins);
    } else if (type == "scene") {
        close(scenes);
    } else {
        close(plugins);
        close(scenes);
    }
}

void App::InstallDb(const Game&, bool init) { Db::Install(Game::staticData.db, init); }

std::shared_ptr<ZoPlugin> App::FindPluginByUuid(const std::string& uuid) const {
    for (const auto& p : plugins)
        if (p && p->GetId() == uuid) return p;
    return nullptr;
}

// Gives a copy, cached by id after the first find. An unknown key gives a default Component and is
// not cached, so it is searched for again each time.
Component App::GetComponent(const std::string& key) {
    if (auto it = _cacheComp.find(key); it != _cacheComp.end()) return it->second;
    if (const auto& components = Game::staticData.components)
        for (const auto& c : *components)
            if (c.id == key) {
                _cacheComp[key] = c;
                return c;
            }
    return {};
}

void App::Subscribe(AbstractBaseScene& m) {
    // RunPluginJob is bound by the plugin handler; until it is built that delegate stays empty.
    m.Cg = Guarded<const std::string&>([](App& a, const std::string& key) { a.CgHandler(key); });
    m.Screen = Guarded<int, int, int>([](App& a, int type, int w, int h) { a.ScreenHandler(type, w, h); });
    m.Language = Guarded<const std::string&, const std::string&>(
        [](App& a, const std::string& action, const std::string& code) { a.LanguageHandler(action, code); });
    m.Next = Guarded<const DispatchArgs&>([](App& a, const DispatchArgs& args) { a.Dispatcher(args); });
    m.Exit = Guarded<>([](App& a) { a.OnExit(); });
    m.Error = [] { LogLog::Debug("Error"); };
    m.RunPluginJob = Guarded<const std::string&, const Job&, const JsonMap&>(
        [](App& a, const std::string& id, const Job& job, const JsonMap& parameters) { a.PluginHandler(id, job, parameters); });
}

void App::Update() {
    if (destroyed_) return;
    using Engine::Input;

    // Press, hold and release are tested in this order, so a press and release within one frame
    // still end with the counters at zero.
    if (Input::GetMouseButtonDown(0) || AnyClickKey(Input::GetKeyDown)) BeginLongPress();
    if (Input::GetMouseButton(0) || AnyClickKey(Input::GetKey)) HandleLongPress();
    if (Input::GetMouseButtonUp(0) || AnyClickKey(Input::GetKeyUp)) {
        // Pointer clicks reach the scene through its root button.
        if (!Input::GetMouseButtonUp(0) && sceneCanvas && plugins.empty() && !PopupSigninSignup::IsShown())
            sceneCanvas->OnClick(std::nullopt);
        EndLongPress();
    }
    // The click above may have led to Destroy.
    if (destroyed_) return;

    for (std::size_t i = 0; i < audios.size(); ++i)
        if (auto audio = audios[i]) audio->Update();

    // An update that fails, now or after a wait, is an error line; the frame's other updates run.
    for (std::size_t i = 0; i < plugins.size(); ++i)
        if (auto p = plugins[i]) ReportFailure(p->GetId(), p->Update());
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (auto s = scenes[i]) ReportFailure(s->GetId(), s->Update());
}

void App::ReportFailure(const std::string& id, Engine::Task<void> update) {
    RunStageAsync(StageFailed(id + " Update"), std::move(update), kOnConsole).Detach();
}

// Clears preventQuickPlay as well, so a block on quick play lasts only until the next press.
void App::BeginLongPress() {
    if (PopupSigninSignup::IsShown()) return;
    preventQuickPlay = false;
    _longPressTimer = 0;
    _longPressProgress = 0;
}

// Counts in two stages: the timer must reach _longPressStart before the ring begins to fill, and
// the fill must reach _longPressThreshold before quick play starts. If these were 0.5 and 1
// seconds, quick play would start after about 1.5 seconds. An open plugin pauses the count without
// clearing it.
void App::HandleLongPress() {
    if (!plugins.empty() || PopupSigninSignup::IsShown()) return;
    const float dt = Engine::Time::DeltaTime();
    _longPressTimer += dt;
    if (_longPressTimer < _longPressStart || preventQuickPlay) return;
    _longPressProgress += dt;
    const std::string language = Db::GetLanguage().value_or("");
    LoadingCycle* ring = LoadingCycle::Singleton();
    ring->SetFill(_longPressProgress, language);
    ring->FollowCursor();
    if (_longPressProgress >= _longPressThreshold) {
        ring->SetFill(1, language);
        if (sceneCanvas) sceneCanvas->isQuickAutoplay = true;
    }
}

// Runs when any one of the click keys is released, even if another is still held; the count then
// starts again from zero.
void App::EndLongPress() {
    _longPressTimer = 0;
    _longPressProgress = 0;
    if (sceneCanvas) sceneCanvas->isQuickAutoplay = false;
    LoadingCycle::Singleton()->Display(false);
}

void App::OnLongPress(bool enable) {
    if (sceneCanvas) sceneCanvas->isQuickAutoplay = enable;
}

// Toggles the menu: an open plugin with the id "menu" is closed, otherwise it is opened. The job
// goes through the scene model's delegate, so nothing happens before a scene has been made.
void App::OnKeypressEscape() {
    if (destroyed_ || !sceneCanvas || !sceneCanvas->model) return;
    auto& raise = sceneCanvas->model->RunPluginJob;
    if (!raise) return;
    Job job;
    job.action = FindPluginByUuid("menu") ? "close" : "open";
    raise("menu", job, nullptr);
}

void App::OnExit() {
    if (Exit) Exit();
}

void App::OnPostRender() {
    if (sceneCanvas) sceneCanvas->OnPostRender();
}

// Runs the work once, after the given time or earlier if FinishPendingWork comes first. False
// means the work was not taken and will not run.
bool App::RunWhileStoryRuns(double seconds, std::function<void()> work) {
    if (destroyed_ || !work) return false;
    const int id = ++pendingIds_;
    pending_.emplace_back(id, std::move(work));
    std::weak_ptr<App> weak = weak_from_this();
    const auto run = [weak, id] {
        if (auto self = weak.lock()) self->RunPending(id);
    };
    // Whichever callback comes first takes the entry out; a later one finds no entry with this id
    // and does nothing.
    Engine::MainQueue::AddTimer(seconds, run, run);
    return true;
}

void App::RunPending(int id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const auto& p) { return p.first == id; });
    if (it == pending_.end()) return;
    // Moved out and erased before it is called, so the work may itself add or finish pending
    // entries.
    std::function<void()> work = std::move(it->second);
    pending_.erase(it);
    work();
}

// Runs entries in the order they were added, including those added meanwhile, so work must not
// keep queueing itself again.
void App::FinishPendingWork() {
    while (!pending_.empty()) RunPending(pending_.front().first);
}

void App::Destroy() {
    if (destroyed_) return;
    // Comes before the flag and the clean-up, so that pending work still finds the model and the
    // local database.
    FinishPendingWork();
    destroyed_ = true;
    audios.clear();
    Database::LocalDb::Singleton().Destroy();
    if (model) model->Destroy();
    model.reset();
    _cacheComp.clear();
}

}  // namespace Render
