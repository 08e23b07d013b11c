/*
 * Turns a CPU mesh into one interleaved vertex buffer, an index buffer and a vertex array that
 * records how to read them. Get keys entries by mesh address and holds each mesh weakly, so the
 * cache never keeps geometry alive. GL objects are deleted by Sweep, by the destructor or when an
 * address is reused, all of which need the GL context to be current.
 */
#include "render/gpu_mesh.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

namespace eng {
namespace {

struct GpuVertex {
    glm::vec3 position, normal;
    glm::vec4 color;
    glm::vec3 smoothNormal;
    glm::vec2 uv;
};

// Normals averaged over every vertex at the same place, so that an outline
// hull pushed out along them has no cracks at hard edges.
std::vector<glm::vec3> SmoothNormals(const Mesh& m) {
    using Key = std::tuple<long, long, long>;
    // Rounds to steps of 0.0001 so that tiny float differences still meet: x = 0.5 and x = 0.50001
    // both become 5000.
    auto key = [](const glm::vec3& p) {
        return Key{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
    };
    std::map<Key, glm::vec3> sums;
    for (size_t i = 0; i < m.positions.size(); ++i) sums[key(m.positions[i])] += m.normals[i];
    std::vector<glm::vec3> out(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        glm::vec3 s = sums[key(m.positions[i])];
        // Opposite normals, as on the two sides of a thin sheet, cancel out. Normalizing that zero
        // sum would give NaN, so the vertex keeps its own normal.
        out[i] = glm::length(s) > 1e-6f ? glm::normalize(s) : m.normals[i];
    }
    return out;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [k, e] : meshes_) Free(e.gpu);
}

void GpuMeshCache::Free(GpuMesh& g) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

void GpuMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        // An expired entry locks to null, which never equals the live mesh asked for.
        if (it->second.mesh.lock() == mesh) return it->second.gpu;
        // A new mesh at the address of a freed one.
        Free(it->second.gpu);
        meshes_.erase(it);
    }
    const Mesh& m = *mesh;
    std::vector<glm::vec3> smooth = SmoothNormals(m);
    std::vector<GpuVertex> verts(m.positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        verts[i].position = m.positions[i];
        verts[i].normal = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
        verts[i].color = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
        verts[i].smoothNormal = smooth[i];
        verts[i].uv = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0);
    }
    GpuMesh g;
    MeshBounds b = m.bounds();
    g.center = b.center();
    // Half the box's diagonal: a 1x1x1 box has extents of 0.5 each, so the radius is about 0.866.
    g.radius = glm::length(b.extents());
    g.indexCount = GLsizei(m.indices.size());
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    // The vertex array stores the index buffer binding, so it has to be bound before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices.size() * sizeof(std::uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(GpuVertex, position));
    attrib(1, 3, offsetof(GpuVertex, normal));
    attrib(2, 4, offsetof(GpuVertex, color));
    attrib(3, 3, offsetof(GpuVertex, smoothNormal));
    attrib(10, 2, offsetof(GpuVertex, uv));
    // Divisor 1 advances these once per instance instead of once per vertex.
    for (GLuint loc : {4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u}) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
    glBindVertexArray(0);
    // References into an unordered_map survive rehashing, so the result stays valid until this
    // entry is erased.
    auto& e = meshes_[mesh.get()];
    e.mesh = mesh;
    e.gpu = g;
    return e.gpu;
}

}  // namespace eng
