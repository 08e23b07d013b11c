// Bullet shape of the capsule collider, sized by the object's lossy scale.
#include "physics/capsule_collider.h"

#include <algorithm>

#include "physics/physics_internal.h"

namespace eng {

bool CapsuleCollider::BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const {
    const int axis = std::clamp(direction_, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(std::abs(radius_) * radial, 1e-4f);
    // Bullet's height is the straight part between the two caps.
    const float straight = std::max(std::abs(height_) * s[axis] - 2 * r, 0.f);
    switch (axis) {
        case 0:
            out.shape = std::make_unique<btCapsuleShapeX>(r, straight);
            break;
        case 1:
            out.shape = std::make_unique<btCapsuleShape>(r, straight);
            break;
        default:
            out.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
            break;
    }
    out.innerRadius = r;
    return true;
}

}  // namespace eng
