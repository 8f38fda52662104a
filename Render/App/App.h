#pragma once
// The controller of one played story: it owns the running scenes, the open plugins and the live
// audio list, and moves the story from scene to scene (every move is a DispatchArgs message).
//
// Lifetime: hold an App in a std::shared_ptr (the host does). Delegates, hooks and continuations
// that App hands out keep only a weak reference and do nothing once the App is destroyed or gone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Task.h"
#include "Render/Apis/StoreRender.h"
#include "Render/App/Config.h"
#include "Engine/Scene/Ref.h"
#include "Render/App/DispatchArgs.h"
#include "Render/Models/Game.h"
#include "Render/Structs/Component.h"

namespace Engine {
class AssetBundle;
class Object;
class Scene;
}  // namespace Engine

namespace Render {

class AbstractBaseScene;
class Plugin;
class ZoScene;
class ZoPlugin;
class ZoGameObject;
namespace Models {
class Scene;
}

class App : public std::enable_shared_from_this<App> {
public:
    using DispatchAction = Render::DispatchAction;

    // Statics other parts read; they live for the whole process.
    static Config config;
    static std::map<std::string, Component> _cacheComp;
    static std::vector<std::shared_ptr<ZoGameObject>> audios;
    static int storeId;
    static OptStr storeGamePackType;
    static std::string platform;
    static std::string currentSceneUuid;
    static OptStr env;  // "dev" turns on debug lines
    static bool preventQuickPlay;

    // Reads the game data from the bundle. Without a bundle: an error line and no game data (do not
    // call Init then). A game.json that can't be read or parsed throws.
    App(const Config& config, std::shared_ptr<Engine::AssetBundle> bundle);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Hooks set by the host.
    std::function<void()> BeforeInit;
    std::function<void()> AfterInit;
    std::function<void()> Mounted;  // raised once, when the first scene reaches beforeMount
    std::function<void()> Exit;

    std::unique_ptr<Game> model;
    Engine::Scene* scene = nullptr;  // the engine scene "render"
    std::vector<std::shared_ptr<ZoPlugin>> plugins;
    std::vector<std::shared_ptr<ZoScene>> scenes;
    std::shared_ptr<ZoScene> sceneCanvas;  // the newest scene
    Game::Scene currentCg;
    Game::Scene currentScene;
    std::shared_ptr<ZoScene> currentZoScene;
    bool isCgPlaying = false;
    float _longPressTimer = 0;
    float _longPressStart = 0.5f;
    float _longPressProgress = 0;
    float _longPressThreshold = 1.0f;
    std::string _homeSceneUuid;
    int _basePluginSortingOrder = 10;
    std::map<int, StoreRender> storeConfig;  // the store's "render" configuration per store id
    std::vector<std::shared_ptr<Plugin>> _pluginModels;
    std::vector<std::shared_ptr<Models::Scene>> _sceneModels;
    bool dispatching = false;

    // True once Destroy has run: every handler, hook and continuation of this App does nothing.
    bool IsDestroyed() const { return destroyed_; }

    void Init();
    void Dispatcher(DispatchArgs args);
    void Play(const Game::Scene& nextScene, DispatchPayload payload);
    void Update();
    void OnKeypressEscape();
    void WatchHandler(const std::string& path);
    // "plugin", "scene", or anything else for both.
    void StopAll(const std::string& type);
    void InstallDb(const Game& model, bool init);
    std::shared_ptr<ZoPlugin> FindPluginByUuid(const std::string& uuid) const;
    // An empty record, not cached, when no component has the id.
    static Component GetComponent(const std::string& key);
    // Binds the model's delegates to this App's handlers.
    void Subscribe(AbstractBaseScene& model);
    // The canvas order below a new plugin: the job's own order plus the highest plugin order (at least
    // 10; orders of 30001 and more count as 10), capped at 32767.
    int GetPluginSortOrderMax(int specSortOrder) const;
    // After a scene start, a language change or the store configuration: closes the
    // "advertisement" plugin; on the home scene and "main" scenes shows or hides the sign-in popup
    // and opens the "advertisement" and "language" plugins as the configuration and env row say.
    void CheckIfPopupSignAd();
    bool IfPopupSigninSignup();
    bool IfPopupAdvertisement();
    void BeginLongPress();
    void HandleLongPress();
    void EndLongPress();
    void OnLongPress(bool enable);
    void OnExit();
    void OnPostRender();
    // Work the story owes before it ends (a save's second half): runs `seconds` later on the main
    // queue, or at once when the story ends first (Destroy, FinishPendingWork). On an App that is
    // destroyed already it does not run: false, and the caller says so.
    bool RunWhileStoryRuns(double seconds, std::function<void()> work);
    // Runs the owed work now, oldest first (the program is quitting).
    void FinishPendingWork();
    // Finishes the owed work, then lets the story go.
    void Destroy();

private:
    void EntryStep(const std::shared_ptr<ZoScene>& scene, const Game::Scene& nextScene);
    void Handoff(const std::shared_ptr<ZoScene>& prev, const std::string& prevUuid, bool stopAll,
                 const OptStr& exitTransitionSceneUuid);
    void MountedCleanUp(const std::string& uuid, const OptStr& exitTransitionSceneUuid);
    void Snapshot(const std::function<void(std::function<void()>)>& capture);
    // The delegates the system commands raise (AppSysHandlers.cpp). A CG key outside the gallery does
    // nothing; screen type 2 is a full-screen window, any other type leaves the window unchanged.
    // The plugin delegate: "open" or "close" a plugin of the game data.
    void PluginHandler(const std::string& pluginId, const Job& job, const JsonMap& parameters);
    void OpenPlugin(const Game::Scene& config, const Job& job, const JsonMap& parameters);
    void ClosePlugin(const std::shared_ptr<ZoPlugin>& open);
    void PluginLeft(const std::shared_ptr<ZoPlugin>& plugin);
    // An "option" plugin takes the scene's "scene_el_menu" under its own object while it is open.
    void MenuMove(const std::shared_ptr<ZoPlugin>& plugin);
    void RestoreMenu(const std::shared_ptr<ZoPlugin>& plugin);
    // Every moved menu element back, before the open plugins are closed all at once.
    void RestoreAllMenus();
    bool StoreConfigLists(bool sign) const;
    void HidePopups();
    // Init: asks for the store configuration when the network is there and none is held.
    void RequestStoreConfig();
    void StoreConfigArrived(int id, const Engine::Json& reply);
    void CgHandler(const std::string& key);
    void ScreenHandler(int type, int width, int height);
    // Only "change": stores the language and re-renders every plugin and scene translated.
    void LanguageHandler(const std::string& action, const std::string& code);
    // A function that runs `fn` on this App while it lives and is not destroyed.
    template <class... Args, class Fn>
    std::function<void(Args...)> Guarded(Fn fn);

    // Whether a move to `target` raised inside a running dispatch chain waits for the next frame:
    // it does when the chain already played that scene or runs too deep, so a story whose scenes
    // move to each other without delay loops frame by frame instead of on one call stack.
    bool DeferMove(const DispatchArgs& args, const Game::Scene& target);
    // Awaits a scene or plugin update apart; its failure is an error line.
    static void ReportFailure(const std::string& id, Engine::Task<void> update);

    void RunPending(int id);

    bool destroyed_ = false;
    std::vector<std::pair<int, std::function<void()>>> pending_;  // owed work by id, oldest first
    int pendingIds_ = 0;
    int dispatchDepth_ = 0;                  // nested Dispatcher calls on the stack
    std::vector<std::string> chainPlayed_;   // scenes played by the running dispatch chain
    std::vector<std::shared_ptr<ZoPlugin>> closingPlugins_;  // closed, not yet out of `plugins`
    struct MovedMenu {
        std::weak_ptr<ZoPlugin> plugin;
        std::weak_ptr<ZoScene> scene;
        std::weak_ptr<ZoGameObject> element;
        Engine::Ref<Engine::Object> parent;
    };
    std::vector<MovedMenu> movedMenus_;
};

template <class... Args, class Fn>
std::function<void(Args...)> App::Guarded(Fn fn) {
    std::weak_ptr<App> weak = weak_from_this();
    return [weak, fn = std::move(fn)](Args... args) {
        auto self = weak.lock();
        if (self && !self->destroyed_) fn(*self, args...);
    };
}

}  // namespace Render
