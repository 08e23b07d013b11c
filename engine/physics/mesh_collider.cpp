// Bullet shape of the mesh collider, sized by the object's lossy scale.
#include "physics/mesh_collider.h"

#include "physics/collision_mesh.h"
#include "physics/physics_internal.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng {

// BuildShape prefers a non-empty path over the arrays, so each setter clears the other source. An
// empty path therefore leaves the collider without triangles.
void MeshCollider::setMesh(std::string path) {
    mesh_ = std::move(path);
    positions_.clear();
    indices_.clear();
    GeometryChanged();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> positions, std::vector<int> indices) {
    mesh_.clear();
    positions_ = std::move(positions);
    indices_ = std::move(indices);
    GeometryChanged();
}

// All checks run before out is written, so every false return leaves the holder untouched.
bool MeshCollider::BuildShape(detail::ShapeHolder& out, const glm::vec3& scale) const {
    const std::vector<glm::vec3>* positions = &positions_;
    const std::vector<int>* indices = &indices_;
    // Declared outside the branch because positions and indices may point into the asset until the
    // function ends.
    std::shared_ptr<CollisionMesh> asset;
    Log& log = world().log();
    if (!mesh_.empty()) {
        try {
            asset = world().resources().Load<CollisionMesh>(mesh_);
        } catch (const std::exception& e) {
            log.Error("physics", gameObject().path() + ": MeshCollider: " + e.what());
            return false;
        }
        if (!asset) {
            log.Error("physics",
                      gameObject().path() + ": MeshCollider: no CollisionMesh '" + mesh_ + "'");
            return false;
        }
        positions = &asset->positions;
        indices = &asset->indices;
    }
    // No triangles is not logged as an error; there is just no shape to build.
    if (indices->empty()) return false;
    if (indices->size() % 3 != 0) {
        log.Error("physics",
                  gameObject().path() + ": MeshCollider: index count is not a multiple of 3");
        return false;
    }
    // Bullet follows indices unchecked, so each must name an existing vertex: with 4 positions, 0
    // to 3 pass.
    for (int i : *indices) {
        if (i < 0 || static_cast<size_t>(i) >= positions->size()) {
            log.Error("physics", gameObject().path() + ": MeshCollider: index out of range");
            return false;
        }
    }
    // Scale is baked into the vertices, so a new scale needs a rebuild.
    out.vertices.reserve(positions->size() * 3);
    for (const glm::vec3& p : *positions) {
        const glm::vec3 v = p * scale;
        out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
    }
    // Bullet stores only pointers to these arrays. The holder keeps its own copies, which outlive
    // the asset and must not be resized while the shape exists.
    out.indices = *indices;
    btIndexedMesh part;
    // Six indices make two triangles; the strides below are the byte steps between tightly packed
    // triples.
    part.m_numTriangles = static_cast<int>(out.indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(out.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = static_cast<int>(positions->size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(out.vertices.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    out.mesh = std::make_unique<btTriangleIndexVertexArray>();
    out.mesh->addIndexedMesh(part, PHY_INTEGER);
    // The shape keeps a raw pointer to out.mesh, so both must stay in the holder together. The
    // flag turns on quantized bounds in the triangle tree.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
    out.innerRadius = 0;
    return true;
}

}  // namespace eng
