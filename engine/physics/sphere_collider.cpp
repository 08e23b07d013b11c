// Bullet shape of the sphere collider, sized by the object's lossy scale.
#include "physics/sphere_collider.h"

#include <algorithm>

#include "physics/physics_internal.h"

namespace eng {

bool SphereCollider::BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(scale);
    const float r = std::max(std::abs(radius_) * std::max({s.x, s.y, s.z}), 1e-4f);
    out.shape = std::make_unique<btSphereShape>(r);
    out.innerRadius = r;
    return true;
}

}  // namespace eng
