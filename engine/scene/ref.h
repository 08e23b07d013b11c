// Ref<T>: a weak handle to a scene object, component or asset. It reads as
// gone (null) once the thing is destroyed; it never dangles.
#pragma once

#include <memory>
#include <type_traits>

namespace eng {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : p_(p) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : p_(o.weak()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const std::shared_ptr<U>& p)
        : p_(std::shared_ptr<T>(p)) {}

    // The object, or nullptr once it is gone.
    T* get() const { return p_.lock().get(); }
    std::shared_ptr<T> lock() const { return p_.lock(); }
    const std::weak_ptr<T>& weak() const { return p_; }
    explicit operator bool() const { return !p_.expired(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() { p_.reset(); }

    // Same target (two gone refs compare equal to each other and to null).
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return get() == o.get();
    }
    bool operator==(std::nullptr_t) const { return p_.expired(); }
    bool operator==(const T* o) const { return get() == o; }

  private:
    std::weak_ptr<T> p_;
};

// Base of everything a Ref can point at: objects, components, assets.
class Shared : public std::enable_shared_from_this<Shared> {
  public:
    virtual ~Shared() = default;
};

// Ref of a live object owned through a shared_ptr; null for nullptr or for a
// thing that is not (or no longer) owned.
template <class T>
Ref<T> RefOf(T* p) {
    if (!p) return {};
    auto s = static_cast<const Shared*>(p)->weak_from_this().lock();
    if (!s) return {};
    return Ref<T>(std::shared_ptr<T>(std::const_pointer_cast<Shared>(s), p));
}

}  // namespace eng
