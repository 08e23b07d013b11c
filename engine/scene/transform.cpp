/*
 * Holds a local pose and derives the world matrix, rotation and scale from it on demand, each
 * cached behind its own dirty flag. World setters convert into the parent's space and end in the
 * local setters, which call MarkDirty to stamp the change and spread the flags to the subtree. The
 * const world getters fill the mutable caches, asking the parent first, so a read may write state
 * all the way up the chain.
 */
#include "scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

namespace {
// Brings an angle into 0..360 with 360 itself excluded: -90 becomes 270 and 725 becomes 5.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0) r += 360.f;
    // Values a hair under 360 print as 360 otherwise.
    if (r >= 359.9999f) r = 0;
    return r;
}
}  // namespace

glm::quat EulerToQuat(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first, which gives the order Z, X, Y; QuatToEuler depends on this
    // same order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R = Ry * Rx * Rz.
    float m12 = m[2][1];
    // Rounding can push the element just past 1, where asin gives NaN, hence the clamp. Pitch
    // comes out within 90 degrees of level, so (100, 0, 0) is reported as (80, 180, 180).
    float x = std::asin(std::clamp(-m12, -1.f, 1.f));
    float y, z;
    if (std::abs(m12) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        // Yaw and roll turn about the same axis here, so only their combination is known: (90, 30,
        // 10) comes back as (90, 20, 0).
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    Object* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

std::uint64_t Transform::LastChange() const {
    std::uint64_t latest = changed_;
    // MarkDirty may stop before it reaches a descendant, so a child's own stamp can miss a change
    // above it; the ancestors' stamps must be read too.
    for (const Object* p = owner_.parent(); p; p = p->parent())
        latest = std::max(latest, p->transform().changed_);
    return latest;
}

void Transform::MarkDirty() {
    // Stamped before the early return, so that a change to an already dirty transform still
    // counts.
    changed_ = ++owner_.world().transformStamp_;
    // A dirty transform has only dirty descendants (a clean child needs a
    // clean parent), so the walk stops at the first one dirty in every cache.
    if (dirty_ && rotDirty_ && scaleDirty_) return;
    dirty_ = rotDirty_ = scaleDirty_ = true;
    for (auto& c : owner_.children()) c->transform().MarkDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    lpos_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Normalizing here keeps rounding errors from building up over repeated turns.
    lrot_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    lscale_ = s;
    MarkDirty();
}
glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(lrot_);
}
void Transform::setLocalEulerAngles(const glm::vec3& d) {
    setLocalRotation(EulerToQuat(d));
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1), lpos_) * glm::mat4_cast(lrot_) *
                          glm::scale(glm::mat4(1), lscale_);
        Transform* p = parent();
        // The parent's call cleans the parent's matrix first, which keeps the rule MarkDirty
        // relies on.
        world_ = p ? p->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    if (rotDirty_) {
        Transform* p = parent();
        worldRot_ = p ? p->rotation() * lrot_ : lrot_;
        rotDirty_ = false;
    }
    return worldRot_;
}

glm::vec3 Transform::lossyScale() const {
    if (scaleDirty_) {
        Transform* p = parent();
        // Multiplied axis by axis without regard to rotation, so under a turned parent with uneven
        // scale it is only an approximation.
        worldScale_ = p ? p->lossyScale() * lscale_ : lscale_;
        scaleDirty_ = false;
    }
    return worldScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    Transform* par = parent();
    setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
    Transform* par = parent();
    // Takes the parent's turn off the left: a world yaw of 90 under a parent yaw of 30 is stored
    // as 60.
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& d) {
    setRotation(EulerToQuat(d));
}

void Transform::setForward(const glm::vec3& f) {
    // A vector shorter than about 1e-6 has no usable direction, so the rotation is left alone.
    if (glm::dot(f, f) < 1e-12f) return;
    glm::vec3 dir = glm::normalize(f);
    glm::vec3 up(0, 1, 0);
    // An up vector parallel to the direction leaves the roll undefined, so Z stands in when
    // looking straight up or down.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 d = target - position();
    if (glm::dot(d, d) < 1e-12f) return;
    glm::vec3 dir = glm::normalize(d);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    setRotation(glm::quatLookAtLH(dir, up));
}

void Transform::Rotate(const glm::vec3& euler) {
    // Multiplying on the right turns about the object's own axes, not the parent's.
    setLocalRotation(lrot_ * EulerToQuat(euler));
}

}  // namespace eng
