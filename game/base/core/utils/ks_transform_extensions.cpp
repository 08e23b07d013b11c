/*
 * Resets a transform or edits one axis of its local position through the transform's setters.
 */
#include "core/utils/ks_transform_extensions.h"

namespace KSTransformExtensions {

eng::Transform& ResetLocalTransform(eng::Transform& t) {
    t.setLocalPosition(glm::vec3(0.f));
    // glm's quaternion constructor takes w first, so this is the identity.
    t.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    t.setLocalScale(glm::vec3(1.f));
    return t;
}

void ResetWorldTransform(eng::Transform& t) {
    t.setPositionAndRotation(glm::vec3(0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    // Scale is reset locally even here: under a parent scaled by 2, the object still appears at
    // double size.
    t.setLocalScale(glm::vec3(1.f));
}

void SetLocalX(eng::Transform& t, float x) {
    glm::vec3 p = t.localPosition();
    p.x = x;
    t.setLocalPosition(p);
}

void SetLocalY(eng::Transform& t, float y) {
    glm::vec3 p = t.localPosition();
    p.y = y;
    t.setLocalPosition(p);
}

void SetLocalZ(eng::Transform& t, float z) {
    glm::vec3 p = t.localPosition();
    p.z = z;
    t.setLocalPosition(p);
}

}  // namespace KSTransformExtensions
