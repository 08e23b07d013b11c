// GpuMeshCache: the GL buffers of every Mesh the renderer has drawn, built
// on first use and freed once nothing holds the Mesh any more. Vertex
// attributes: 0 position, 1 normal, 2 colour, 3 smooth normal (outlines),
// 10 uv; 4..9, 11 and 12 are the per-instance attributes, pointed at by the
// scene pass.
#pragma once

#include <memory>
#include <unordered_map>

#include <glm/vec3.hpp>

#include "render/gl.h"
#include "render/mesh.h"

namespace eng {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Bounding sphere in mesh space, for culling and sorting.
    glm::vec3 center{0};
    float radius = 0;
};

class GpuMeshCache {
  public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh);
    // Frees the buffers of meshes that are gone.
    void Sweep();
    size_t size() const { return meshes_.size(); }

  private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };
    static void Free(GpuMesh& g);
    std::unordered_map<const Mesh*, Entry> meshes_;
};

}  // namespace eng
