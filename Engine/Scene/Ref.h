#pragma once
// A live-or-gone handle to an object or component of the scene graph. The graph owns what it points
// to; a Ref never keeps it alive and reads as gone once it is destroyed (for every Ref at the same
// moment, at the end of the frame of the Destroy call).
#include <memory>
#include <type_traits>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) ptr_ = std::static_pointer_cast<T>(ToShared(p));
    }
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.Weak()) {}

    // The target, or null when it is gone.
    T* Get() const {
        auto p = ptr_.lock();
        if (!p || p->IsDestroyed()) return nullptr;
        return p.get();
    }
    std::shared_ptr<T> Lock() const {
        auto p = ptr_.lock();
        if (!p || p->IsDestroyed()) return nullptr;
        return p;
    }
    bool Alive() const { return Get() != nullptr; }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    void Reset() { ptr_.reset(); }

    // Same target (gone or not).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return !ptr_.owner_before(o.Weak()) && !o.Weak().owner_before(ptr_);
    }
    bool operator==(std::nullptr_t) const { return !Alive(); }

    const std::weak_ptr<T>& Weak() const { return ptr_; }

private:
    static auto ToShared(T* p) { return p->shared_from_this(); }
    std::weak_ptr<T> ptr_;
};

}  // namespace Engine
