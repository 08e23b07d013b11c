// Bullet shape of the box collider, sized by the object's lossy scale.
#include "physics/box_collider.h"

#include <algorithm>

#include "physics/physics_internal.h"

namespace eng {

bool BoxCollider::BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const {
    glm::vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, glm::vec3(1e-4f));
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    // Bullet keeps the margin inside the box; thin boxes need a thinner one.
    shape->setMargin(std::min(0.04f, smallest * 0.2f));
    out.innerRadius = smallest;
    out.shape = std::move(shape);
    return true;
}

}  // namespace eng
