#pragma once
// One running scene of the story: it borrows a scene view object, builds its elements, holds its
// prop tables, watch table, deferred-job timers and next move, and runs its lifecycle stages.
//
// Lifetime: make scenes with std::make_shared (continuations hold weak references and do nothing
// once the scene is gone). A running lifecycle keeps its scene alive until it ends.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Engine/Scene/Ref.h"
#include "Render/App/DispatchArgs.h"
#include "Render/Components/GameObjects/IElementCollection.h"
#include "Render/Models/AbstractBaseScene.h"
#include "Render/Structs/Job.h"

namespace Engine {
class Object;
class RectTransform;
class Sequence;
class Texture;
class Tween;
}  // namespace Engine

namespace Render {

class App;
class ZoGameObject;
class ZoSceneViewObject;
namespace Components {
class Animation;
}

class ZoScene : public std::enable_shared_from_this<ZoScene> {
public:
    using Action = std::function<void()>;
    // The save command's capture: called with a restore action for the hidden overlays.
    using SnapshotCapture = std::function<void(Action)>;
    // The tweens one scene-effect run started.
    using TweenListPtr = std::shared_ptr<std::vector<std::shared_ptr<Engine::Tween>>>;

    ZoScene(std::weak_ptr<App> app, std::shared_ptr<AbstractBaseScene> model, const DispatchPayload& config);
    virtual ~ZoScene();
    ZoScene(const ZoScene&) = delete;
    ZoScene& operator=(const ZoScene&) = delete;

    std::weak_ptr<App> app;
    std::shared_ptr<AbstractBaseScene> model;
    DispatchPayload config;  // width and height: the design size
    Engine::Ref<Engine::Object> rootGameObject;
    Engine::Ref<Engine::Object> subGameObject;
    Engine::RectTransform* subGameObjectRect = nullptr;
    bool isMounted = false;
    bool isMountingDone = false;
    bool isDestroyed = false;
    std::vector<std::shared_ptr<Components::Animation>> animations;
    std::vector<Element> modelElements;
    std::shared_ptr<IElementCollection> Elements;
    std::shared_ptr<IElementCollection> HandoffElements;
    JsonMap props = MakeJsonMap();
    JsonMap propsT = MakeJsonMap();
    std::map<std::string, std::vector<Job>> watch;
    bool isCaptured = false;
    std::string _type = "scene";
    std::string _lifecycle;
    std::vector<std::shared_ptr<Engine::Sequence>> _timers;
    bool stopAllEvents = false;
    std::vector<Element> externalSounds;
    bool needRenderAll = false;
    bool isLoadByRecord = false;
    OptStr exitTransitionSceneUuid;
    bool stopAllPlugin = false;
    bool skipDBJob = false;
    std::vector<Job> exitTransitionJobs;
    Engine::Ref<ZoSceneViewObject> _sceneViewObj;
    DispatchArgs _dispatchArgs;
    bool _nextScenePrepared = false;
    std::string _nextSceneType;
    float _nextSceneDelay = 0;
    Job _nextSceneJob;
    bool isQuickAutoplay = false;
    bool isCgPlaying = false;
    int runningTransitions = 0;  // sceneTransition jobs playing their effects on this scene

    std::function<void(bool stopAllEvents)> BeforeCreateAction = [](bool) {};
    std::function<void(const OptStr& exitTransitionSceneUuid)> BeforeBeforeMount = [](const OptStr&) {};
    std::function<void(const OptStr& exitTransitionSceneUuid)> OnMounted = [](const OptStr&) {};
    std::function<void(SnapshotCapture capture)> OnSnapshot;
    std::function<void(const std::string& path)> FireWatchHandler = [](const std::string&) {};

    std::vector<Job> _currElementJobs;
    int maximumCallStackSizeRateLimitMax = 10;
    int maximumCallStackSizeRateLimitTimeMs = 100;
    std::map<std::string, std::vector<int>> maximumCallStackSizeCount;

    const std::string& SceneType() const { return _type; }
    const std::string& CurrentLifecycle() const { return _lifecycle; }
    std::string uuid() const { return GetId(); }
    int animationCount() const { return static_cast<int>(animations.size()); }

    // Start: BeforeInit, which runs Init.
    void SetAndStart();
    virtual void BeforeInit();
    void Init();
    Engine::Task<void> Lifecycle();
    void InitElement();
    Engine::Task<void> BeforeCreate();
    Engine::Task<void> Created();
    Engine::Task<void> CreatedBind();
    Engine::Task<void> BeforeMount();
    Engine::Task<void> Mounted();
    Engine::Task<void> BeforeUpdate();
    Engine::Task<void> Updated();
    Engine::Task<void> BeforeDestroy();
    Engine::Task<void> Destroyed();
    // Every frame (not awaited): the moving-on step, then mounted or the per-frame stages.
    Engine::Task<void> Update();
    // The leaving stages, then the callback (also when a stage failed: the failure is logged).
    Engine::Task<void> Destroy(Action callback);
    // Effective once: animations, timers, game objects, view object.
    void RecycleOrClear();
    void ClearTimers();

    std::string GetId() const;
    const std::string& GetZoType() const { return _type; }
    Engine::Object* GetRootGameObject() const;
    const JsonMap& GetProps() const { return props; }
    const JsonMap& GetPropsT() const { return propsT; }
    // A copy in which object and array values are deep copies; none for none.
    static JsonMap GetMergedProps(const JsonMap& props);
    void SetProps(const Map<Prop>& propsConfig, const JsonMap& parameters, const List<I18nConfig>& tConfig);
    // Runs `action` on the main thread after `delay` ms, unless the scene or its App is gone by then.
    void DelayExecute(int delay, Action action);
    // The scene was made for an App that has been destroyed or dropped since.
    bool AppGone() const;
    void OnPostRender() {}

    // Scene flow.
    Engine::Task<void> RunJobsAsync(List<Job> jobs);
    void RunSceneJobs(const List<Job>& jobs, const std::string& scope);
    void RunSceneDefaultOrFolderJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneIfJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneToJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneUserIfJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneStayJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneOptionsJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void RunSceneUnknownJob(const std::string& sceneType, const std::vector<Job>& afterSceneList);
    void NextScene(const OptStr& eventName, const OptStr& delayString, DispatchArgs dispatchArgs);
    void OnClick(const OptStr& elementName);

    // Watches: the table of normalized db path -> watch jobs, built once after created. A watch run
    // that writes a path it watches nests at most kMaxWatchDepth deep per path (an error line after).
    static constexpr int kMaxWatchDepth = 8;
    void SetWatch();
    void WatchHandler(const std::string& path);
    // The placeholder paths read by a watch job, in the order found (not yet normalized).
    static std::vector<std::string> WatchKeys(const Job& job);

    // Scene-wide effects and element animations.
    Engine::Task<void> RunEffects(List<Effect> effects);
    std::shared_ptr<Components::Animation> PrepareElementEffects(const std::shared_ptr<ZoGameObject>& elObj,
                                                                 const List<Effect>& effects);
    void RunElementEffects();
    void StopAllAnimations(bool kill);
    bool IsAllAnimationCompleted() const;
    Engine::Task<void> EnterTransition();
    // Recycles the scene at once without exit-transition jobs, else after them unless one of its
    // transitions is still playing (that one recycles it when it ends).
    Engine::Task<void> ExitTransition(Action callback);

    // Save-slot pictures. CaptureScreenshot writes the screen as PNG into a data file.
    // GetCaptureScreenshot reads that file back (throws when it can't be read or decoded), scales it
    // to a fifth of the screen size and gives the Base64 of its JPEG (quality 75); none when the
    // encoding fails.
    static bool CaptureScreenshot(const std::string& filename);
    static std::optional<std::string> GetCaptureScreenshot(const std::string& filename);
    // A new w x h texture: pixel (x, y) is the source's bilinear sample at (x / w, y / h).
    static std::shared_ptr<Engine::Texture> ScaleTexture(const Engine::Texture& source, int targetWidth,
                                                         int targetHeight);
    static std::optional<std::string> ImgToBase64String(const std::vector<std::uint8_t>& bytes);

    // Elements.
    std::shared_ptr<ZoGameObject> AddGameObject(Element gameObjConfig);
    std::shared_ptr<ZoGameObject> _AddGameObjectCallback(std::shared_ptr<ZoGameObject> object);
    // The "element" jobs of the list, and those that its "if" jobs choose, appended to _currElementJobs.
    void CollectElementJobs(const List<Job>& jobs);
    // _currElementJobs refilled from the before_mount and mounted lists.
    std::vector<Job>& GetCurrElementJobs();
    void RenderAllForTranslate();
    // Re-renders every element when needRenderAll is set (translated with needTranslate).
    void RerenderAll(bool needTranslate);

protected:
    // The scene has started leaving (Destroy or recycling): a pending start does nothing.
    bool IsLeaving() const { return _leaving || isDestroyed; }

private:
    void MoveOn();
    void MakeMove(DispatchArgs args);
    Engine::Task<void> RunLifecycleList(const List<Job>& jobs);
    // The bodies that Lifecycle, Destroy and RunJobsAsync run as one stage each (failures logged there).
    Engine::Task<void> CreationStages();
    Engine::Task<void> LeavingStages();
    Engine::Task<void> RunJobList(List<Job> jobs);
    // The jobs whose type is "sceneTransition" (`transitions`) or the others, in order.
    static List<Job> SceneTransitionJobs(const List<Job>& jobs, bool transitions);
    // Destroys every object of the collection (failures logged one by one) and empties it.
    void DestroyElements(const std::shared_ptr<IElementCollection>& collection);
    // Starts the tweens of one "animate" scene effect into `started`; unknown kinds start nothing.
    void StartSceneEffect(const Effect& effect, const TweenListPtr& started);
    void StartFlash(const Effect& effect, float duration, const std::function<void(std::shared_ptr<Engine::Tween>)>& add);
    void RunWatchers(const std::string& normalizedPath);
    std::map<std::string, int> _watchDepth;  // nesting of watch runs per normalized path

    bool _hadApp = false;
    bool _leaving = false;
    bool _mountedStarted = false;
    bool _autoplayArmed = false;
};

}  // namespace Render
