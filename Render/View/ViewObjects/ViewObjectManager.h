#pragma once
// The one owner of the view-object pools. Items wait hidden under a storage object of their kind
// below the manager's object, whose canvas group (alpha 0) keeps everything stored invisible.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Object.h"
#include "Engine/Scene/Ref.h"
#include "Render/GenericUtils/IPool.h"
#include "Render/View/ViewObjects/ViewObjectPool.h"

namespace Engine {
struct ResetEntry;
}

namespace Render {

class ViewObjectManager : public Engine::Component {
public:
    static constexpr int kDefaultPoolSize = 4;

    // The manager: the live one, one found among the engine objects, or a new object
    // "ViewObjectManager"; initialised before it is returned.
    static ViewObjectManager& Singleton();

    // An item of T's pool (made on demand); none when the pool yields nothing usable.
    template <class T>
    static T* Get() {
        ViewObjectPool<T>* pool = GetPool<T>();
        if (!pool) return nullptr;
        // Items whose engine object was destroyed behind the pool's back are dropped.
        for (int tries = pool->UsableCount() + 1; tries > 0; --tries)
            if (T* view = pool->Get().Get()) return view;
        return nullptr;
    }

    template <class T>
    static void Recycle(T* view) {
        if (!view) return;
        if (ViewObjectPool<T>* pool = GetPool<T>()) pool->Recycle(Engine::Ref<T>(view));
    }

    // T's pool; a missing one is made with kDefaultPoolSize items.
    template <class T>
    static ViewObjectPool<T>* GetPool() {
        ViewObjectManager& m = Singleton();
        auto it = m._pools.find(std::type_index(typeid(T)));
        if (it == m._pools.end()) return m.CreatePool<T>(kDefaultPoolSize);
        return dynamic_cast<ViewObjectPool<T>*>(it->second.get());
    }

    bool IsInit = false;

    // Runs once: the alpha-0 group, then the pools of the six kinds.
    void Init();

    // A new pool of T with `amount` items, registered under T.
    template <class T>
    ViewObjectPool<T>* CreatePool(int amount) {
        auto pool = std::make_shared<ViewObjectPool<T>>();
        pool->OnCreated.AddListener([this](T* view) { OnItemCreated<T>(view); });
        pool->OnRecycled.AddListener([this](T* view) { OnItemRecycled<T>(view); });
        ViewObjectPool<T>* raw = pool.get();
        _pools[std::type_index(typeid(T))] = pool;
        raw->Create(amount);
        return raw;
    }

    // The storage object of T ("<kind>-Storage"), made on first use.
    template <class T>
    Engine::Object* GetStorage() {
        Engine::Ref<Engine::Object>& storage = _storages[std::type_index(typeid(T))];
        if (!storage) storage = CreateStorage<T>();
        return storage.Get();
    }
    template <class T>
    Engine::Object* CreateStorage() {
        return CreateStorage(std::string(T::kClassName));
    }

    // A second manager placed in a scene removes its own engine object.
    void Awake() override;

private:
    Engine::Object* CreateStorage(const std::string& className);
    // Parks an item under its storage at the storage's origin.
    static void Park(Engine::Object* item, Engine::Object* storage);

    template <class T>
    void OnItemCreated(T* view) {
        Park(view->GetContainer(), GetStorage<T>());
    }
    template <class T>
    void OnItemRecycled(T* view) {
        view->ResetView();
        Engine::Object* container = view->GetContainer();
        Park(container, GetStorage<T>());
        if (container) container->SetName(container->Name() + "(Recycled)");
    }

    static Engine::Ref<ViewObjectManager> _singleton;
    static const Engine::ResetEntry _reset;
    std::map<std::type_index, std::shared_ptr<IPool<>>> _pools;
    std::map<std::type_index, Engine::Ref<Engine::Object>> _storages;
};

}  // namespace Render
