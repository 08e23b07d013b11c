// Object: a named node of the scene with a tag, a layer, an active flag, a
// transform, components and children. Owned by its parent (or by the World
// for a root); reached from outside through Ref<Object>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "scene/component.h"
#include "scene/transform.h"

namespace eng {

class World;

namespace detail {
// A type that declares its own reflected type is told apart by the type chain:
// far cheaper than a dynamic_cast, which compares type names on every miss.
template <class T>
concept OwnTypeChain = std::is_base_of_v<Component, T> && requires {
    typename T::EngType;
} && std::is_same_v<typename T::EngType, std::remove_cv_t<T>>;

template <class T>
T* ComponentAs(Component* c) {
    if constexpr (OwnTypeChain<T>)
        return c && c->type().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}
}  // namespace detail

class Object : public Shared {
  public:
    Object(World& world, std::string name);
    ~Object() override;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Enables or disables the object and, through the hierarchy, its subtree.
    void SetActive(bool active);

    // True between Destroy and the end of the frame.
    bool destroying() const { return destroying_; }
    // Lives in the scene (false for templates held by the resources).
    bool inScene() const { return inScene_; }

    Object* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Object>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return children_[i].get(); }
    // Moves this object under `parent` (nullptr: a root of its World).
    void SetParent(Object* parent, bool worldPositionStays = true);
    bool IsChildOf(const Object& ancestor) const;
    // The descendant at "a/b/c" (names, one per level), or nullptr.
    Object* Find(std::string_view path) const;
    // "root/child/grandchild", for messages.
    std::string path() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(std::shared_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Component;
    friend class Transform;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::shared_ptr<Component> c);
    void UpdateActiveInHierarchy(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool inScene_ = false;
    bool persistent_ = false;
    Object* parent_ = nullptr;
    std::vector<std::shared_ptr<Object>> children_;
    std::vector<std::shared_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace eng
