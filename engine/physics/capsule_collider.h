// A capsule collider: `height` is end to end (caps included) along `direction`
// (0 = X, 1 = Y, 2 = Z).
#pragma once

#include "physics/collider.h"

namespace eng {

// Keeps the capsule's dimensions as given, unchecked, and has each setter call GeometryChanged;
// BuildShape later takes absolute lengths, clamps the axis to 0..2 and applies the scale.
class CapsuleCollider : public Collider {
    ENG_TYPE(CapsuleCollider, Collider)
  public:
    float radius() const { return radius_; }
    void setRadius(float r) {
        radius_ = r;
        GeometryChanged();
    }
    float height() const { return height_; }
    void setHeight(float h) {
        height_ = h;
        GeometryChanged();
    }
    int direction() const { return direction_; }
    void setDirection(int axis) {
        direction_ = axis;
        GeometryChanged();
    }
    bool BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const override;

  private:
    float radius_ = 0.5f;
    // At unit scale the defaults leave a straight part of 2 - 2 * 0.5 = 1; a height below the
    // diameter gives a sphere.
    float height_ = 2.f;
    int direction_ = 1;

  public:
    static void Reflect(Fields<CapsuleCollider>& f) {
        f("radius", &CapsuleCollider::radius_)("height", &CapsuleCollider::height_)(
            "direction", &CapsuleCollider::direction_);
    }
};

}  // namespace eng
