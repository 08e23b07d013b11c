// A sphere collider; the radius scales with the largest axis of the object's scale.
#pragma once

#include "physics/collider.h"

namespace eng {

class SphereCollider : public Collider {
    ENG_TYPE(SphereCollider, Collider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        GeometryChanged();
    }
    bool BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;

  public:
    static void Reflect(Fields<SphereCollider>& f) { f("radius", &SphereCollider::radius_); }
};

}  // namespace eng
