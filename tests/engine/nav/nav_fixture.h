// A World with physics and the navigation types, and helpers that lay out
// floors, walls and agents in code.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "nav/nav_mesh.h"
#include "nav/nav_mesh_agent.h"
#include "nav/nav_mesh_surface.h"
#include "nav/nav_types.h"
#include "physics/box_collider.h"
#include "physics/physics_world.h"
#include "scene/world.h"

namespace eng::test {

constexpr float kDt = 1.f / 60.f;

// An axis-aligned box on the ground plane, for "is this point inside the wall".
struct Footprint {
    glm::vec2 min, max;  // x, z
    bool Contains(const glm::vec3& p, float margin = 0) const {
        return p.x > min.x - margin && p.x < max.x + margin && p.z > min.y - margin &&
               p.z < max.y + margin;
    }
};

class NavTest : public ::testing::Test {
  protected:
    explicit NavTest(WorldOptions options = {}) : world(std::move(options)) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        PhysicsWorld::Install(world);
        RegisterNavTypes(world.types());
        map = world.CreateObject("Map");
    }

    Object* Box(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                Object* parent = nullptr) {
        Object* o = world.CreateObject(name, parent ? parent : map);
        o->transform().setPosition(center);
        o->AddComponent<BoxCollider>()->setSize(size);
        return o;
    }
    // A floor whose top is at y = 0.
    Object* Floor(const glm::vec3& center = {0, 0, 0}, const glm::vec2& size = {40, 40}) {
        return Box("Floor", center + glm::vec3(0, -0.5f, 0), {size.x, 1, size.y});
    }
    // A wall across z = 0 from x = -10 to 10, 1 thick and 3 high.
    Footprint Wall() {
        Box("Wall", {0, 1.5f, 0}, {20, 3, 1});
        return {{-10, -0.5f}, {10, 0.5f}};
    }
    NavMesh& Nav() { return NavMesh::Of(world); }
    bool Build(const NavBuildSettings& settings = {}) { return Nav().Build(*map, settings); }

    NavMeshAgent* Agent(const glm::vec3& at) {
        Object* o = world.CreateObject("Agent");
        o->transform().setPosition(at);
        auto* a = o->AddComponent<NavMeshAgent>();
        a->speed = 4;
        a->acceleration = 20;
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }

    World world;
    Object* map = nullptr;
};

// Total length of a polyline.
inline float PathLength(const std::vector<glm::vec3>& corners) {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

// Whether any point of the polyline (sampled every few centimetres) is inside `f`.
inline bool Crosses(const std::vector<glm::vec3>& corners, const Footprint& f) {
    for (size_t i = 1; i < corners.size(); ++i) {
        const int steps = 1 + static_cast<int>(glm::distance(corners[i - 1], corners[i]) / 0.05f);
        for (int k = 0; k <= steps; ++k)
            if (f.Contains(glm::mix(corners[i - 1], corners[i], float(k) / float(steps))))
                return true;
    }
    return false;
}

}  // namespace eng::test
