// A box collider: `size` is the full edge lengths in local space.
#pragma once

#include "physics/collider.h"

namespace eng {

class BoxCollider : public Collider {
    ENG_TYPE(BoxCollider, Collider)
  public:
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& s) {
        size_ = s;
        GeometryChanged();
    }
    bool BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const override;

  private:
    glm::vec3 size_{1};

  public:
    static void Reflect(Fields<BoxCollider>& f) { f("size", &BoxCollider::size_); }
};

}  // namespace eng
