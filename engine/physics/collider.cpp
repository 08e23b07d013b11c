// Collider hooks: joining and leaving the physics world with the component.
#include "physics/collider.h"

#include "physics/physics_internal.h"
#include "physics/rigidbody.h"

namespace eng {

// Setters store the value first and notify the physics implementation only while rec_ is set, so
// they also work on an unregistered collider. OnEnable registers it; OnDisable and OnDestroy
// remove it. Queries prefer the record and fall back to the hierarchy or transform.
void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    if (rec_) physics_->impl().PlacementChanged(rec_);
}

void Collider::setCenter(const glm::vec3& c) {
    center_ = c;
    GeometryChanged();
}

void Collider::GeometryChanged() {
    if (!rec_) return;
    physics_->impl().GeometryChanged(rec_);
    // The centre also decides how the rigidbody holds the shape.
    if (rec_->rb) physics_->impl().PropsChanged(rec_->rb);
}

Rigidbody* Collider::attachedRigidbody() const {
    // While placeDirty is set the record may name an outdated body, so the hierarchy is walked
    // instead, starting at this object so that the nearest body wins.
    if (rec_ && !rec_->placeDirty) return rec_->rb ? rec_->rb->rb : nullptr;
    for (const Object* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled())
                return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = transform().position();
    if (!rec_ || !rec_->shape.shape) return b;
    btVector3 lo, hi;
    rec_->shape.shape->getAabb(detail::ColliderWorldPose(*this), lo, hi);
    b.center = detail::ToGlm((lo + hi) * 0.5f);
    b.extents = detail::ToGlm((hi - lo) * 0.5f);
    return b;
}

void Collider::OnEnable() {
    // Without a PhysicsWorld nothing is registered, and the rec_ tests elsewhere turn later calls
    // into no-ops.
    if (auto* physics = world().Get<PhysicsWorld>()) physics->impl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (rec_) physics_->impl().RemoveCollider(rec_, true);
}

void Collider::OnDestroy() {
    if (rec_) physics_->impl().RemoveCollider(rec_, true);
}

}  // namespace eng
