// MeshAsset: a triangle mesh authored as content:
//   {"asset": "MeshAsset", "fields": {"positions": [[x,y,z], ...],
//    "indices": [0, 1, 2, ...], "normals": [[x,y,z], ...], "colors": [[r,g,b,a], ...]}}
// Normals and colours are optional; without normals every triangle is shaded flat.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "render/mesh.h"
#include "resources/asset.h"

namespace eng {

class MeshAsset : public Asset {
    ENG_TYPE(MeshAsset, Asset)
  public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<std::uint32_t> indices;

    // Checks the fields and builds the mesh; throws ContentError when they disagree.
    void OnLoaded() override;
    // Null until loaded.
    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }

    static void Reflect(Fields<MeshAsset>& f) {
        f("positions", &MeshAsset::positions);
        f("normals", &MeshAsset::normals);
        f("colors", &MeshAsset::colors);
        f("indices", &MeshAsset::indices);
    }

  private:
    std::shared_ptr<const Mesh> mesh_;
};

}  // namespace eng
