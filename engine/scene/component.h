// Component: behaviour attached to an Object. The World calls its hooks:
// Awake (in execution-order number, lower first, then creation order),
// OnEnable/OnDisable, Start before the first Update, Update, LateUpdate,
// FixedUpdate (each physics step), OnDestroy, OnApplicationPause/Quit, and
// the physics contact and trigger callbacks.
#pragma once

#include <cstdint>

#include "reflect/reflect.h"

namespace eng {

class Object;
class Transform;
class World;
class Collider;
struct Collision;

class Component : public Reflected {
  public:
    ENG_TYPE(Component, Reflected)
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Destroy has been asked for (it takes effect at the end of the frame).
    bool destroying() const { return destroying_; }

    // Lower runs first (wake, start, update). Read once, when the component is added.
    virtual int executionOrder() const { return 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { hooks_ &= ~kUpdate; }  // not overridden: never called again
    virtual void LateUpdate() { hooks_ &= ~kLateUpdate; }
    virtual void FixedUpdate() { hooks_ &= ~kFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider&) {}
    // Stays: the base forms clear their bit, so that physics stops building
    // stays for a component that never listens (an override must not call them).
    virtual void OnTriggerStay(Collider&) { hooks_ &= ~kTriggerStay; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) { hooks_ &= ~kCollisionStay; }
    virtual void OnCollisionExit(const Collision&) {}

    // Which per-frame hooks are still wanted (the base forms clear their bit).
    enum : std::uint8_t {
        kUpdate = 1,
        kLateUpdate = 2,
        kFixedUpdate = 4,
        kTriggerStay = 8,
        kCollisionStay = 16
    };
    std::uint8_t hooks() const { return hooks_; }
    std::uint64_t creationIndex() const { return seq_; }

    // One byte a service may set on its own component kinds in their
    // constructors, so that its per-frame walks tell them apart without a cast.
    std::uint8_t kindTag() const { return kindTag_; }

  protected:
    void setKindTag(std::uint8_t tag) { kindTag_ = tag; }

  private:
    friend class Object;
    friend class World;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroying_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool dead_ = false;           // destroyed; released at the next purge
    std::uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate | kTriggerStay | kCollisionStay;
    std::uint8_t kindTag_ = 0;
    int order_ = 0;
    std::uint64_t seq_ = 0;

  public:
    static void Reflect(Fields<Component>& f) { f("enabled", &Component::enabled_); }
};

}  // namespace eng
