// Collider: the shape of an object for the physics service. Solid colliders
// under a Rigidbody (on its object or a descendant) form that body's shape;
// without one they are static. A trigger collider reports overlaps instead of
// colliding. Subclasses that override OnEnable/OnDisable/OnDestroy call these.
#pragma once

#include <glm/glm.hpp>

#include "physics/physics_types.h"
#include "scene/component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRec;
struct ShapeHolder;
class PhysicsImpl;
}  // namespace detail

class Collider : public Component {
    ENG_TYPE(Collider, Component)
  public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    // Offset of the shape in the object's local space.
    const glm::vec3& center() const { return center_; }
    void setCenter(const glm::vec3& c);

    // The nearest enabled Rigidbody on this object or an ancestor (null: static).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (empty at the object's position when
    // the collider is not in a physics world).
    Bounds bounds() const;
    // Takes part in a physics world (enabled, active, the service present).
    bool inWorld() const { return rec_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The Bullet shape for the object's lossy `scale`; false leaves the collider inert.
    virtual bool BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const = 0;

  protected:
    // The geometry changed: the shape is rebuilt before the next step or query.
    void GeometryChanged();

  private:
    friend class detail::PhysicsImpl;
    bool isTrigger_ = false;
    glm::vec3 center_{0};
    PhysicsWorld* physics_ = nullptr;
    detail::ColliderRec* rec_ = nullptr;

  public:
    static void Reflect(Fields<Collider>& f) {
        f("isTrigger", &Collider::isTrigger_)("center", &Collider::center_);
    }
};

}  // namespace eng
