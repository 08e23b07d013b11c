// NavMeshAgent: walks its object over the World's navigation mesh. Given a
// destination it plans a path and, every frame, moves the object along the
// path's corners at up to `speed` (speeding up and braking at
// `acceleration`), keeps it on the mesh and turns it (+Z forward, about +Y)
// towards where it goes. The object's origin is the agent's feet, raised by
// `baseOffset`. A switched-off agent does not move; a stopped one brakes and
// keeps its path. If the mesh is rebuilt the agent plans again.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "nav/nav_mesh.h"
#include "scene/component.h"

namespace eng {

class NavMeshAgent : public Component {
    ENG_TYPE(NavMeshAgent, Component)
  public:
    float speed = 3.5f;          // metres per second
    float acceleration = 8.f;    // metres per second squared
    float angularSpeed = 360.f;  // degrees per second
    float stoppingDistance = 0;  // the agent halts this far from the destination
    float radius = 0.5f;         // size used to find the mesh around the agent
    float height = 2.f;
    float baseOffset = 0;        // the object's origin above the agent's feet
    bool autoBraking = true;     // slow down so as to stop at the destination
    bool updateRotation = true;  // turn the object towards its motion
    bool isStopped = false;      // brake and hold, keeping the path

    // Plans a path from where the agent stands; false (and no path) when the
    // agent or the point is off the mesh (nothing within twice the radius
    // across and the height up or down: SamplePosition first for points
    // further off) or the point cannot be reached.
    bool SetDestination(const glm::vec3& point);
    void ResetPath();
    // Puts the agent at the mesh point nearest `position` and drops its path.
    bool Warp(const glm::vec3& position);

    // A path is being walked (false at once when the mesh goes away).
    bool hasPath() const { return hasPath_ && Mesh() != nullptr; }
    // The destination of the current path, on the mesh.
    const glm::vec3& destination() const { return destination_; }
    // What the agent moved in the last frame, per second.
    const glm::vec3& velocity() const { return velocity_; }
    // Along the path to the destination (0 without a path).
    float remainingDistance() const;
    // The corner it is heading for (its own position without a path).
    glm::vec3 steeringTarget() const;
    // The path's corners from the start, the destination last.
    const std::vector<glm::vec3>& pathCorners() const { return corners_; }
    bool isOnNavMesh() const;

    void Update() override;
    void OnDisable() override;

    static void Reflect(Fields<NavMeshAgent>& f) {
        f("speed", &NavMeshAgent::speed)("acceleration", &NavMeshAgent::acceleration)(
            "angularSpeed", &NavMeshAgent::angularSpeed)(
            "stoppingDistance", &NavMeshAgent::stoppingDistance)("radius", &NavMeshAgent::radius)(
            "height", &NavMeshAgent::height)("baseOffset", &NavMeshAgent::baseOffset)(
            "autoBraking", &NavMeshAgent::autoBraking)(
            "updateRotation", &NavMeshAgent::updateRotation)("isStopped", &NavMeshAgent::isStopped);
    }

  private:
    NavMesh* Mesh() const;
    glm::vec3 Feet() const;
    glm::vec3 Extents() const;
    // Where the agent stands on the mesh, found again when the mesh or the
    // object's position changed behind its back.
    bool Settle(NavMesh& nav);
    bool Plan(NavMesh& nav, const glm::vec3& point);
    void Turn(const glm::vec3& motion, float dt);

    NavLocation at_;
    std::uint32_t meshVersion_ = 0;
    std::vector<glm::vec3> corners_;
    size_t next_ = 0;  // the corner being walked to
    bool hasPath_ = false;
    glm::vec3 destination_{0};
    glm::vec3 velocity_{0};
    float currentSpeed_ = 0;
};

}  // namespace eng
