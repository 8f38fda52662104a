#pragma once
// Object pools: IPool<> is the untyped face (items as std::any), IPool<T> the typed one.
#include <any>

namespace Render {

template <typename T = void>
class IPool {
public:
    virtual ~IPool() = default;
    virtual T Create() = 0;
    virtual T Get() = 0;
    virtual void Recycle(T item) = 0;
};

template <>
class IPool<void> {
public:
    virtual ~IPool() = default;
    // Items held.
    virtual int UsableCount() const = 0;
    // A new item, not added to the pool.
    virtual std::any CreateAny() = 0;
    virtual std::any GetAny() = 0;
    // Recycles the item when it is of the pool's item type; anything else is ignored.
    virtual void RecycleAny(std::any item) = 0;
};

}  // namespace Render
