/*
 * Validates an authored mesh and turns it into the shared Mesh that mesh() hands out. The checks
 * come first because the building code indexes the arrays by each other's sizes. A failed check
 * throws before mesh_ is touched.
 */
#include "render/mesh_asset.h"

#include <string>

#include <glm/geometric.hpp>

namespace eng {

void MeshAsset::OnLoaded() {
    auto fail = [&](const char* field, const std::string& what) {
        throw ContentError("MeshAsset '" + name + "'", "(root)", field, what);
    };
    if (indices.size() % 3 != 0) fail("indices", "the count is not a multiple of 3");
    for (auto i : indices)
        if (i >= positions.size())
            fail("indices", "index " + std::to_string(i) + " is past the positions");
    if (!normals.empty() && normals.size() != positions.size())
        fail("normals", "give one normal per position, or none");
    if (!colors.empty() && colors.size() != positions.size())
        fail("colors", "give one colour per position, or none");

    auto m = std::make_shared<Mesh>();
    if (normals.empty()) {
        *m = Mesh::Flat(positions, indices);
        // Flat emits one vertex per index, in order, so the colours are expanded likewise: indices
        // 0, 1, 2, 0, 2, 3 need six colours from four.
        if (!colors.empty())
            for (auto i : indices) m->colors.push_back(colors[i]);
    } else {
        m->positions = positions;
        m->indices = indices;
        m->colors = colors;
        m->normals.reserve(normals.size());
        for (auto& n : normals)
            m->normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0));
    }
    mesh_ = std::move(m);
}

}  // namespace eng
