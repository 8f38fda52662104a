/*
 * Keeps one live manager and fills it with the pools of view objects. Singleton() and Awake() may
 * come in either order: both record the manager and call Init(), which works only once. Items that
 * a pool makes or takes back arrive in Park through the pool's events.
 */
#include "Render/View/ViewObjects/ViewObjectManager.h"

#include "Engine/Core/ResetRegistry.h"
#include "Engine/UI/CanvasGroup.h"
#include "Render/View/ViewObjects/ZoBackgroundViewObject.h"
#include "Render/View/ViewObjects/ZoButtonViewObject.h"
#include "Render/View/ViewObjects/ZoComponentViewObject.h"
#include "Render/View/ViewObjects/ZoImageViewObject.h"
#include "Render/View/ViewObjects/ZoSceneViewObject.h"
#include "Render/View/ViewObjects/ZoTextViewObject.h"

namespace Render {

Engine::Ref<ViewObjectManager> ViewObjectManager::_singleton;
// Once the reference is cleared, the next Singleton() call searches for a manager or makes one
// again.
const Engine::ResetEntry ViewObjectManager::_reset{"ViewObjectManager", Engine::ResetRank::kProgram,
                                                   [] { _singleton.Reset(); }};

ViewObjectManager& ViewObjectManager::Singleton() {
    ViewObjectManager* manager = _singleton.Get();
    if (!manager) {
        manager = Engine::Object::FindObjectOfType<ViewObjectManager>(true);
        if (!manager) manager = Engine::Object::Create("ViewObjectManager")->AddComponent<ViewObjectManager>();
        _singleton = manager;
    }
    // Needed for a manager found in the scene whose Awake has not run yet.
    manager->Init();
    return *manager;
}

void ViewObjectManager::Awake() {
    ViewObjectManager* current = _singleton.Get();
    if (current && current != this) {
        // Returning before Init keeps the duplicate from building pools of its own.
        Engine::Destroy(GetObject());
        return;
    }
    _singleton = this;
    Init();
}

void ViewObjectManager::Init() {
    if (IsInit) return;
    Engine::UI::CanvasGroup* group = GetObject()->GetComponent<Engine::UI::CanvasGroup>();
    if (!group) group = GetObject()->AddComponent<Engine::UI::CanvasGroup>();
    // The group comes before the pools, because their items are made at once and parked below this
    // object.
    group->alpha = 0;
    _pools.clear();
    _storages.clear();
    CreatePool<ZoTextViewObject>(25);
    CreatePool<ZoImageViewObject>(25);
    CreatePool<ZoButtonViewObject>(4);
    CreatePool<ZoBackgroundViewObject>(1);
    CreatePool<ZoComponentViewObject>(20);
    CreatePool<ZoSceneViewObject>(4);
    // Set last, so nothing that runs during pool creation may call Singleton(), which would enter
    // Init again. The pool handlers use the captured manager instead.
    IsInit = true;
}

Engine::Object* ViewObjectManager::CreateStorage(const std::string& className) {
    Engine::Object* storage = Engine::Object::Create(className + "-Storage", GetObject());
    storage->Transform().localPosition = {0, 0, 0};
    storage->Transform().hasChanged = true;
    return storage;
}

void ViewObjectManager::Park(Engine::Object* item, Engine::Object* storage) {
    if (!item || !storage) return;
    // The parent comes first, because the anchored position is relative to it.
    item->SetParent(storage);
    // The anchored position, so that the next user's anchored position wins over the parking spot
    // even when it equals the one the layout saw last.
    item->Transform().anchoredPosition = {0, 0};
    item->Transform().hasChanged = true;
}

}  // namespace Render
