// Position, rotation and scale of one object, local to its parent, with the
// world forms derived through the hierarchy. Axes: +X right, +Y up, +Z forward;
// Euler angles in degrees, applied Z, then X, then Y, and reported in 0..360.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition() const { return lpos_; }
    glm::quat localRotation() const { return lrot_; }
    glm::vec3 localScale() const { return lscale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    void setForward(const glm::vec3& f);

    // Turns the object so that forward points at `target`.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});
    void Translate(const glm::vec3& delta) { setPosition(position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);  // in local space

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const {
        return glm::vec3(localToWorld() * glm::vec4(p, 1));
    }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const {
        return glm::vec3(worldToLocal() * glm::vec4(p, 1));
    }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(rotation()) * d;
    }

    // The cached world matrix of this object and its descendants is stale.
    void MarkDirty();

    // The world's transform stamp of this transform's last change (its own
    // local pose or its parent); the latest of those up the parent chain.
    // The world pose has not changed since stamp S while LastChange() <= S.
    std::uint64_t changeStamp() const { return changed_; }
    std::uint64_t LastChange() const;

  private:
    Object& owner_;
    glm::vec3 lpos_{0};
    glm::quat lrot_{1, 0, 0, 0};
    glm::vec3 lscale_{1};
    mutable glm::mat4 world_{1};
    // World rotation and scale, kept as the parent chain gives them (the
    // physics step reads them for every body every step).
    mutable glm::quat worldRot_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1};
    mutable bool dirty_ = true;
    mutable bool rotDirty_ = true;
    mutable bool scaleDirty_ = true;
    std::uint64_t changed_ = 0;
};

// Euler degrees (Z, then X, then Y) to a rotation and back (angles in 0..360).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace eng
