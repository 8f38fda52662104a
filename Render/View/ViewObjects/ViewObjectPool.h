#pragma once
// A first-in-first-out pool of one view-object kind. Items are hidden when made and when returned;
// the events let the owner park them.
#include "Engine/Scene/Ref.h"
#include "Engine/UI/UIEvent.h"
#include "Render/GenericUtils/QueuePool.h"
#include "Render/View/ViewObjects/TypeCacheViewObjectFactory.h"

namespace Render {

template <class T>
class ViewObjectPool : public QueuePool<Engine::Ref<T>> {
public:
    using Item = Engine::Ref<T>;
    using QueuePool<Item>::Create;

    Engine::UI::UIEvent<T*> OnCreated;
    Engine::UI::UIEvent<T*> OnGot;
    Engine::UI::UIEvent<T*> OnRecycled;

    Item Create() override { return Item(TypeCacheViewObjectFactory<T>::Create("")); }

protected:
    void OnCreate(Item& item) override {
        if (T* view = item.Get()) {
            view->SetVisible(false);
            OnCreated.Invoke(view);
        }
    }
    void OnGet(Item& item) override {
        if (T* view = item.Get()) OnGot.Invoke(view);
    }
    void OnRecycle(Item& item) override {
        if (T* view = item.Get()) {
            view->SetVisible(false);
            OnRecycled.Invoke(view);
        }
    }
};

}  // namespace Render
