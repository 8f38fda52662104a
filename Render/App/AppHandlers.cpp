// App's handlers of the plugin delegate, the canvas order of plugins, the menu move, the sign-in and
// advertisement check and the store configuration.
#include <algorithm>
#include <cstdint>

#include "Engine/Core/Application.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/IO/Credentials.h"
#include "Engine/Scene/Object.h"
#include "Render/Apis/Request.h"
#include "Render/App/App.h"
#include "Render/Components/GameObjects/ZoGameObject.h"
#include "Render/Models/Db/Db.h"
#include "Render/Models/Plugin.h"
#include "Render/Scenes/ZoPlugin.h"
#include "Render/Scenes/ZoScene/ZoScene.h"
#include "Render/Utils/JSON.h"
#include "Render/Utils/LogLog.h"
#include "Render/View/LoadingView/PopupLoading.h"
#include "Render/View/Popup/PopupSigninSignup.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"

namespace Render {
namespace {

// Both the computed maximum and the final order are clamped to this, the largest signed 16-bit
// value, so the one added in OpenPlugin can't push a canvas past it.
constexpr int kMaxSortingOrder = 32767;

// The selected language of the env row, none when unset.
std::optional<std::string> SelectedLanguage() {
    // A missing row and a JSON null both give none, while an empty text is returned as it is. That
    // is why callers test for empty as well as for none.
    auto value = Db::Get("sys.env.selectLanguage.1");
    if (!value || value->is_null()) return std::nullopt;
    return JSON::ToText(*value);
}

bool Lists(const List<OptStr>& languages, const std::string& language) {
    return languages && std::find(languages->begin(), languages->end(), OptStr(language)) != languages->end();
}

// Whether the table has an entry for the platform that lists the language.
template <class Table>
bool ListsLanguage(const Table& table, const std::string& platform, const std::string& language) {
    if (!table) return false;
    auto it = table->find(platform);
    return it != table->end() && Lists(it->second.supportLanguages, language);
}

// A plugin without a view or canvas gives 0, which can't raise a maximum that starts at the base
// order of 10.
int CanvasOrder(const ZoScene& plugin) {
    auto* view = plugin._sceneViewObj.Get();
    auto* canvas = view ? view->GetCanvas() : nullptr;
    return canvas ? canvas->SortingOrder() : 0;
}

}  // namespace

void App::HidePopups() {
    if (auto* popup = PopupSigninSignup::Singleton()) popup->Display(false, "default");
    if (auto* loading = PopupLoading::Singleton()) loading->Display(false);
}

// Repeated requests are harmless: "open" on an open plugin and "close" on one that isn't open do
// nothing, and so does any other action. Without game data, the default record ends in the same
// error line as an unknown id.
void App::PluginHandler(const std::string& pluginId, const Job& job, const JsonMap& parameters) {
    const Game::Scene config = model ? model->FindPluginByUuid(pluginId) : Game::Scene{};
    if (IsBlank(config.id)) {
        LogLog::Error("RunPluginJob not found plugin: " + pluginId);
        return;
    }
    std::shared_ptr<ZoPlugin> open = FindPluginByUuid(pluginId);
    // A plugin on its way out takes no further open or close.
    if (open && std::find(closingPlugins_.begin(), closingPlugins_.end(), open) != closingPlugins_.end()) return;

    if (job.action == "open") {
        if (!open) OpenPlugin(config, job, parameters);
    } else if (job.action == "close") {
        if (open) ClosePlugin(open);
    }
}

// The plugin model is kept per id and reused at the next opening, with its parameters and job
// replaced; the ZoPlugin around it is new each time. The parameter hides the static of the same
// name, hence App::config for the size.
void App::OpenPlugin(const Game::Scene& config, const Job& job, const JsonMap& parameters) {
    std::shared_ptr<Plugin> pluginModel;
    for (auto& m : _pluginModels)
        if (m->Uuid() == config.id) pluginModel = m;
    if (!pluginModel) {
        pluginModel = std::make_shared<Plugin>(config);
        _pluginModels.push_back(pluginModel);
    }
    pluginModel->Parameters = parameters;
    pluginModel->Job = job;
    Subscribe(*pluginModel);

    auto plugin = std::make_shared<ZoPlugin>(weak_from_this(), pluginModel,
                                             DispatchPayload(App::config.width, App::config.height, std::nullopt,
                                                             std::nullopt, false, false, false, false, nullptr));
    // The plugin stores the callback below, so a shared pointer captured there would make it own
    // itself and never be freed.
    std::weak_ptr<ZoPlugin> weak = plugin;
    plugin->FireWatchHandler = Guarded<const std::string&>([](App& a, const std::string& path) { a.WatchHandler(path); });
    plugin->OnMounted = Guarded<const OptStr&>([weak](App& a, const OptStr&) {
        if (auto p = weak.lock()) a.MenuMove(p);
    });
    plugin->OnSnapshot = Guarded<ZoScene::SnapshotCapture>([](App& a, ZoScene::SnapshotCapture capture) { a.Snapshot(capture); });

    plugin->SetAndStart();
    plugins.push_back(plugin);
    if (auto* view = plugin->_sceneViewObj.Get()) {
        // With a base of 10, one open plugin at 11 and a job order of 5, the maximum is 16 and
        // this plugin gets 17. It is already in the list here, so its own canvas's current order
        // counts too.
        const std::int64_t order = static_cast<std::int64_t>(GetPluginSortOrderMax(job._sortOrder)) + 1;
        view->SetSortingOrder(static_cast<int>(std::min<std::int64_t>(order, kMaxSortingOrder)));
    }
}

// Closing runs in steps: Destroy, then the exit transition, then PluginLeft. Until that last step
// the plugin stays in `plugins`, so its canvas order still counts for newly opened ones.
void App::ClosePlugin(const std::shared_ptr<ZoPlugin>& open) {
    // Marked before Destroy, so PluginLeft finds the mark even if the callbacks run before Destroy
    // returns; a mark added afterwards would stay and block this plugin object.
    closingPlugins_.push_back(open);
    std::weak_ptr<ZoPlugin> weak = open;
    open->Destroy(Guarded<>([weak](App& a) {
            auto p = weak.lock();
            if (!p) return;
            p->ExitTransition(a.Guarded<>([weak](App& b) {
                   if (auto q = weak.lock()) b.PluginLeft(q);
               }))
                .Detach();
        }))
        .Detach();
}

// Pass a pointer held outside both lists, as ClosePlugin does: erasing by a reference to one of
// their own elements would change the value being compared. The menu goes back first, while it
// still hangs under this plugin's object.
void App::PluginLeft(const std::shared_ptr<ZoPlugin>& plugin) {
    RestoreMenu(plugin);
    std::erase(plugins, plugin);
    std::erase(closingPlugins_, plugin);
}

int App::GetPluginSortOrderMax(int specSortOrder) const {
    std::int64_t highest = _basePluginSortingOrder;
    for (const auto& p : plugins) {
        if (!p) continue;
        const int order = CanvasOrder(*p);
        // With plugins at 12 and 30500 the second counts as 10, so the highest is 12, and a job
        // order of 3 gives 15. The sum is done in 64 bits, so a large job order is clamped instead
        // of overflowing.
        highest = std::max<std::int64_t>(highest, order >= 30001 ? 10 : order);
    }
    return static_cast<int>(std::min<std::int64_t>(specSortOrder + highest, kMaxSortingOrder));
}

void App::MenuMove(const std::shared_ptr<ZoPlugin>& plugin) {
    if (plugin->GetId().find("option") == std::string::npos) return;
    if (!sceneCanvas || !sceneCanvas->Elements) return;
    auto element = sceneCanvas->Elements->GetElement("scene_el_menu");
    Engine::Object* menu = element ? element->GetGameObject() : nullptr;
    Engine::Object* target = plugin->subGameObject.Get();
    if (!menu || !target) return;
    // The parent has to be recorded before SetParent replaces it, since RestoreMenu has no other
    // source for it.
    movedMenus_.push_back({plugin, sceneCanvas, element, Engine::Ref<Engine::Object>(menu->Parent())});
    menu->SetParent(target);
}

void App::RestoreMenu(const std::shared_ptr<ZoPlugin>& plugin) {
    for (auto it = movedMenus_.begin(); it != movedMenus_.end();) {
        if (it->plugin.lock() != plugin) {
            ++it;
            continue;
        }
        // Back under its scene only while that scene still holds the element.
        auto scene = it->scene.lock();
        auto element = it->element.lock();
        Engine::Object* menu = element ? element->GetGameObject() : nullptr;
        Engine::Object* parent = it->parent.Get();
        if (scene && scene->Elements && menu && parent && scene->Elements->GetElement("scene_el_menu") == element &&
            !scene->isDestroyed)
            menu->SetParent(parent);
        // The record is dropped whether or not the menu could be put back, and erase already
        // yields the next entry, so the loop doesn't advance here.
        it = movedMenus_.erase(it);
    }
}

void App::RestoreAllMenus() {
    for (auto& p : plugins)
        if (p) RestoreMenu(p);
    closingPlugins_.clear();
}

void App::CheckIfPopupSignAd() {
    if (destroyed_ || !currentZoScene || !currentZoScene->model) return;
    // This copy keeps the scene alive and the same throughout, even if a raised job changes
    // currentZoScene.
    std::shared_ptr<ZoScene> scene = currentZoScene;
    const auto raise = [&scene](const std::string& id, const char* action) {
        if (!scene->model || !scene->model->RunPluginJob) return;
        Job job;
        job.action = action;
        scene->model->RunPluginJob(id, job, nullptr);
    };
    raise("advertisement", "close");
    if (_homeSceneUuid != scene->GetId() && scene->model->data.layout != "main") return;

    const std::optional<std::string> lang = SelectedLanguage();
    if (auto* popup = PopupSigninSignup::Singleton()) {
        popup->currentZoScene = scene;
        popup->Display(IfPopupSigninSignup(), lang);
    }
    if (IfPopupAdvertisement()) raise("advertisement", "open");
    // Without a language, StoreConfigLists refuses both popups, so on these scenes only the
    // "language" plugin is opened.
    if (!lang || lang->empty()) raise("language", "open");
}

// Every condition must hold: a chosen language, a network, a platform and a store entry listing
// that language for the platform. Sign-in also needs the stored "user" credential to be empty; the
// advertisement ignores it.
bool App::StoreConfigLists(bool sign) const {
    const std::optional<std::string> lang = SelectedLanguage();
    if (!lang || lang->empty()) return false;
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return false;
    if (sign && !Engine::Credentials::Get("user").empty()) return false;
    if (platform.empty()) return false;
    auto entry = storeConfig.find(storeId);
    if (entry == storeConfig.end()) return false;
    return sign ? ListsLanguage(entry->second.sign, platform, *lang)
                : ListsLanguage(entry->second.advertisement, platform, *lang);
}

bool App::IfPopupSigninSignup() { return StoreConfigLists(true); }
bool App::IfPopupAdvertisement() { return StoreConfigLists(false); }

void App::RequestStoreConfig() {
    if (Engine::Application::InternetReachability() == Engine::NetworkReachability::NotReachable) return;
    if (storeConfig.count(storeId)) return;
    // Holds the place of the reply, so a second call for this store returns above instead of
    // sending another request.
    storeConfig[storeId] = StoreRender{};
    if (IsBlank(platform)) return;
    // Copied because storeId is a mutable static: the reply must be filed under the store it was
    // asked for.
    const int id = storeId;
    auto arrived = Guarded<const Engine::Json&>([id](App& a, const Engine::Json& reply) { a.StoreConfigArrived(id, reply); });
    // The task and callback are parameters, not captures: the coroutine frame keeps its own
    // parameters, while the lambda object is gone after this statement, before a suspended request
    // resumes.
    [](Engine::Task<Engine::Json> request, std::function<void(const Engine::Json&)> done) -> Engine::Task<void> {
        Engine::Json reply = co_await request;
        // The continuation runs on the main thread, in the queue phase.
        Engine::Post([done, reply] { done(reply); });
    }(Apis::Request::GetStoreConfig(id, "render"), std::move(arrived))
        .Detach();
}

// The advertisement scene is added to the game data under the fixed id "advertisement" before the
// final check, because PluginHandler can only open plugins it finds there.
void App::StoreConfigArrived(int id, const Engine::Json& reply) {
    if (!model) return;
    StoreRender render = StoreRender::Read(reply);
    storeConfig[id] = render;
    if (render.advertisement) {
        auto it = render.advertisement->find(platform);
        if (it != render.advertisement->end()) {
            Game::Scene scene = it->second.scene;
            scene.id = "advertisement";
            model->AddPlugin("advertisement", scene);
        }
    }
    CheckIfPopupSignAd();
}

}  // namespace Render
