#pragma once
// The shared body of ListPool (last in, first out) and QueuePool (first in, first out): a locked
// store of items that makes 8 new items when it runs empty and refuses a second recycle of one
// item. Every operation holds the (re-entrant) lock for its whole run, hooks included.
//
// A subclass implements Create(); because declaring Create() hides Create(amount), a subclass
// that wants Create(amount) by name adds `using ListPool<T>::Create;` (or QueuePool). Virtual
// calls do not reach a subclass from a base constructor, so a pool that starts filled calls
// Create(amount) in its own constructor.
#include <algorithm>
#include <any>
#include <deque>
#include <mutex>

#include "Engine/Core/Console.h"
#include "Render/GenericUtils/IPool.h"

namespace Render {

enum class PoolOrder { LastInFirstOut, FirstInFirstOut };

template <typename T, PoolOrder Order>
class BasicPool : public IPool<T>, public IPool<> {
public:
    T Create() override = 0;

    // `amount` new items into the store.
    void Create(int amount) {
        std::lock_guard lock(lock_);
        for (int i = 0; i < amount; ++i) {
            store_.push_back(Create());
            OnCreate(store_.back());
        }
    }

    T Get() override {
        std::lock_guard lock(lock_);
        if (store_.empty()) Create(8);
        T item = Take();
        OnGet(item);
        return item;
    }

    void Recycle(T item) override {
        std::lock_guard lock(lock_);
        if (std::find(store_.begin(), store_.end(), item) != store_.end()) {
            Engine::Console::Error("Duplicate item in pool.");
            return;
        }
        store_.push_back(std::move(item));
        OnRecycle(store_.back());
    }

    int UsableCount() const override {
        std::lock_guard lock(lock_);
        return static_cast<int>(store_.size());
    }

    std::any CreateAny() override { return std::any(Create()); }
    std::any GetAny() override { return std::any(Get()); }
    void RecycleAny(std::any item) override {
        if (T* typed = std::any_cast<T>(&item)) Recycle(*typed);
    }

protected:
    virtual void OnCreate(T& item) { (void)item; }
    virtual void OnGet(T& item) { (void)item; }
    virtual void OnRecycle(T& item) { (void)item; }

private:
    T Take() {
        if constexpr (Order == PoolOrder::LastInFirstOut) {
            T item = std::move(store_.back());
            store_.pop_back();
            return item;
        } else {
            T item = std::move(store_.front());
            store_.pop_front();
            return item;
        }
    }

    mutable std::recursive_mutex lock_;
    std::deque<T> store_;
};

}  // namespace Render
