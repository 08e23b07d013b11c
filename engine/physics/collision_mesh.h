// CollisionMesh: a triangle mesh as data, for mesh colliders. In content:
//   {"asset": "CollisionMesh", "fields": {"positions": [[x,y,z], ...], "indices": [0,1,2, ...]}}
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "resources/asset.h"

namespace eng {

class CollisionMesh : public Asset {
    ENG_TYPE(CollisionMesh, Asset)
  public:
    std::vector<glm::vec3> positions;
    std::vector<int> indices;  // three per triangle

    static void Reflect(Fields<CollisionMesh>& f) {
        f("positions", &CollisionMesh::positions)("indices", &CollisionMesh::indices);
    }
};

}  // namespace eng
