// A static triangle-mesh collider (level geometry). The triangles come from a
// CollisionMesh resource (`mesh`, a resource path) or from SetMesh in code.
// Queries see both faces of every triangle. Meant for static objects only.
#pragma once

#include <string>
#include <vector>

#include "physics/collider.h"

namespace eng {

class MeshCollider : public Collider {
    ENG_TYPE(MeshCollider, Collider)
  public:
    const std::string& mesh() const { return mesh_; }
    // A CollisionMesh resource path ("Maps/Map0Collision"); replaces triangles given in code.
    void setMesh(std::string path);
    // Triangles in local space: three indices per triangle.
    void SetMesh(std::vector<glm::vec3> positions, std::vector<int> indices);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<int>& indices() const { return indices_; }

    bool BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const override;

  private:
    std::string mesh_;
    std::vector<glm::vec3> positions_;
    std::vector<int> indices_;

  public:
    static void Reflect(Fields<MeshCollider>& f) { f("mesh", &MeshCollider::mesh_); }
};

}  // namespace eng
