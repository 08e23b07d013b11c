// Rigidbody: its settings and the calls that reach the Bullet body.
#include "physics/rigidbody.h"

#include "physics/physics_internal.h"

namespace eng {

using detail::ToBt;
using detail::ToGlm;

// Without a record there is no body to tell, so the new value just stays in its field.
void Rigidbody::PropsChanged() {
    if (rec_) physics_->impl().PropsChanged(rec_);
}

void Rigidbody::setMass(float m) {
    mass_ = m;
    PropsChanged();
}

void Rigidbody::setUseGravity(bool on) {
    useGravity_ = on;
    PropsChanged();
}

void Rigidbody::setIsKinematic(bool on) {
    // Setting the same value again stops here, so the physics side isn't told of a change that
    // didn't happen.
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    PropsChanged();
}

void Rigidbody::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    // constraints() merges both sources, so bits left in constraints_ would keep rotation frozen
    // after the flag was cleared. The other bits stay.
    if (!on) constraints_ &= ~kFreezeRotation;
    PropsChanged();
}

int Rigidbody::constraints() const {
    return constraints_ | (freezeRotation_ ? kFreezeRotation : 0);
}

void Rigidbody::setConstraints(int c) {
    constraints_ = c;
    // The flag needs the full kFreezeRotation mask. A value with only some of its bits leaves the
    // flag off, but keeps those bits in constraints_.
    freezeRotation_ = (c & kFreezeRotation) == kFreezeRotation;
    PropsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    // With a body, Bullet holds the current value; setVelocity doesn't write velocity_ then, so
    // the field may be old.
    return rec_ ? ToGlm(rec_->bt()->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (!rec_) {
        velocity_ = v;
        return;
    }
    rec_->bt()->setLinearVelocity(ToBt(v));
    // Bullet doesn't move a sleeping body, so a non-zero velocity has to wake it. Zero leaves a
    // sleeping body asleep.
    if (glm::dot(v, v) > 0) rec_->bt()->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return rec_ ? ToGlm(rec_->bt()->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (!rec_) {
        angularVelocity_ = w;
        return;
    }
    rec_->bt()->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0) rec_->bt()->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    // The floor keeps the division below finite for a mass of zero.
    const float m = std::max(mass_, 1e-4f);
    if (!rec_) {
        // No body yet: the instant kinds still count.
        if (mode == ForceMode::Impulse) velocity_ += force / m;
        if (mode == ForceMode::VelocityChange) velocity_ += force;
        // Force and Acceleration act over a step, so without a body they are dropped. An impulse
        // of 10 on mass 2 has added 5 to velocity_.
        return;
    }
    if (isKinematic_) return;
    btRigidBody* b = rec_->bt();
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: with mass 2, an
            // acceleration of 3 becomes a force of 6.
            b->applyCentralForce(ToBt(force * m));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            b->applyCentralImpulse(ToBt(force * m));
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!rec_ || isKinematic_) return;
    btRigidBody* b = rec_->bt();
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(ToBt(torque));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(ToBt(torque));
            break;
        case ForceMode::Acceleration:
            // Changes the spin directly, so inertia plays no part. An axis whose angular factor is
            // zero gains nothing. A value of 10 with a fixed step of 0.02 s adds 0.2 rad/s.
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque) * b->getAngularFactor() *
                                                                world().time().fixedDeltaTime);
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(torque) * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& position,
                                   ForceMode mode) {
    if (!rec_ || isKinematic_) return;
    btRigidBody* b = rec_->bt();
    const float m = std::max(mass_, 1e-4f);
    // Bullet wants the offset from the centre of mass, not a world point; force applied across
    // this offset also turns the body.
    const btVector3 rel = ToBt(position) - b->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            b->applyForce(ToBt(force), rel);
            break;
        case ForceMode::Acceleration:
            b->applyForce(ToBt(force * m), rel);
            break;
        case ForceMode::Impulse:
            b->applyImpulse(ToBt(force), rel);
            break;
        case ForceMode::VelocityChange:
            b->applyImpulse(ToBt(force * m), rel);
            break;
    }
    b->activate(true);
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!rec_) {
        transform().setPosition(p);
        return;
    }
    // Only stores the request; the body's pose doesn't change in this call, and a later call
    // replaces the target.
    rec_->movePos = true;
    rec_->targetPos = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!rec_) {
        transform().setRotation(q);
        return;
    }
    rec_->moveRot = true;
    rec_->targetRot = q;
}

glm::vec3 Rigidbody::position() const {
    return rec_ ? ToGlm(rec_->bt()->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return rec_ ? ToGlm(rec_->bt()->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::setPosition(const glm::vec3& p) {
    transform().setPosition(p);
    if (!rec_) return;
    btTransform t = rec_->bt()->getWorldTransform();
    t.setOrigin(ToBt(p));
    rec_->bt()->setWorldTransform(t);
    // The interpolation pose must follow, or interpolated motion could still start from the old
    // place.
    rec_->bt()->setInterpolationWorldTransform(t);
    rec_->bt()->activate(true);
}

void Rigidbody::setRotation(const glm::quat& q) {
    transform().setRotation(q);
    if (!rec_) return;
    btTransform t = rec_->bt()->getWorldTransform();
    t.setRotation(ToBt(q));
    rec_->bt()->setWorldTransform(t);
    rec_->bt()->setInterpolationWorldTransform(t);
    rec_->bt()->activate(true);
}

void Rigidbody::Sleep() {
    if (!rec_ || isKinematic_) return;
    // Clearing both velocities keeps the body from resuming its old motion when it is woken.
    rec_->bt()->setLinearVelocity(btVector3(0, 0, 0));
    rec_->bt()->setAngularVelocity(btVector3(0, 0, 0));
    rec_->bt()->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (rec_) rec_->bt()->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return rec_ && rec_->bt()->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    // Without a PhysicsWorld no body is requested, and the component goes on working from its own
    // fields and the transform.
    if (auto* physics = world().Get<PhysicsWorld>()) physics->impl().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (rec_) physics_->impl().RemoveRigidbody(rec_);
}

void Rigidbody::OnDestroy() {
    // Covers a component destroyed while it still has a body; without a record this does nothing.
    if (rec_) physics_->impl().RemoveRigidbody(rec_);
}

}  // namespace eng
