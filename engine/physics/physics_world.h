// PhysicsWorld: the engine's physics service, a Bullet dynamics world stepped
// once per fixed step. It keeps the colliders and rigidbodies of its World in
// step with their objects, applies the layer collision matrix, reports
// contacts and trigger overlaps to components, and answers ray, sweep and
// overlap queries.
//
// Each step: colliders and bodies are brought up to date from their objects
// (new, removed, moved, rescaled, relayered); Bullet steps once by exactly the
// fixed step; dynamic bodies write their pose back; then enter/stay/exit
// callbacks run, in pair order (older collider first). Callbacks go to the
// enabled components of both colliders' objects and of their rigidbodies'
// objects when those differ. A collider that stops taking part (disabled, its
// object deactivated or destroyed) fires the exits it owes at once, to the
// components still enabled; one whose Destroy is pending leaves at the start
// of the next step. Bodies at rest sleep and keep their last contacts and
// trigger overlaps (their stays go on); a static or trigger collider moved by
// code is awake for the step it moved in.
//
// Queries see colliders as of the last step (SyncTransforms brings moved ones
// up to date), read each collider's layer as it is now, and do not report
// colliders they start inside.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "physics/layer_mask.h"
#include "physics/physics_types.h"
#include "scene/world.h"

namespace eng {

class Collider;
class Rigidbody;
class TypeRegistry;
namespace detail {
class PhysicsImpl;
}

// Registers the physics component and asset types with a type registry.
void RegisterPhysicsTypes(TypeRegistry& types);

class PhysicsWorld : public System {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, created on first use (see System): then it also
    // registers the physics types and picks up colliders and bodies already in
    // the scene.
    static PhysicsWorld& Install(World& world);

    // Stage::FixedStep: one step of world.time().fixedDeltaTime.
    void Run(Stage stage, World& world) override;
    // One step of `dt` (what Run does; for tools and benchmarks).
    void Step(float dt);
    // Brings new colliders and moved static/kinematic ones into the Bullet
    // world now (queries otherwise see poses as of the last step).
    void SyncTransforms();

    glm::vec3 gravity() const;
    void setGravity(const glm::vec3& g);
    // Contact solver passes per step (more: stiffer stacks, slower steps).
    int solverIterations() const;
    void setSolverIterations(int n);

    // The collision matrix (all pairs collide by default). Takes effect at the next step.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Closest hit along the ray within maxDistance.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = 1e30f,
                 RaycastHit* hit = nullptr, int layerMask = LayerMask::kDefaultRaycastLayers,
                 QueryTriggers triggers = QueryTriggers::Collide);
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit* hit = nullptr,
                  int layerMask = LayerMask::kDefaultRaycastLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray hits (its nearest hit each), nearest first.
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance = 1e30f,
                                       int layerMask = LayerMask::kDefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the sphere, in collider creation order.
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                         int layerMask = LayerMask::kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    // Colliders touching the capsule whose end spheres are centred on p0 and p1.
    std::vector<Collider*> OverlapCapsule(const glm::vec3& p0, const glm::vec3& p1, float radius,
                                          int layerMask = LayerMask::kAllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    // First hit of a sphere swept along `direction` (colliders it starts in are not reported).
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                    float maxDistance = 1e30f, RaycastHit* hit = nullptr,
                    int layerMask = LayerMask::kDefaultRaycastLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    // First hit of a capsule (end spheres centred on p0 and p1) swept along `direction`.
    bool CapsuleCast(const glm::vec3& p0, const glm::vec3& p1, float radius,
                     const glm::vec3& direction, float maxDistance = 1e30f,
                     RaycastHit* hit = nullptr, int layerMask = LayerMask::kDefaultRaycastLayers,
                     QueryTriggers triggers = QueryTriggers::Collide);

    // For character motors: the capsule sweep, skipping triggers and every
    // collider on `ignore` or its descendants (or attached to a body there).
    bool SweepCapsule(const glm::vec3& bottom, const glm::vec3& top, float radius,
                      const glm::vec3& direction, float distance, RaycastHit* hit,
                      int layerMask = LayerMask::kAllLayers, const Object* ignore = nullptr);
    // Every solid collider the capsule overlaps, with the way out of each
    // (deepest contact), skipping `ignore` as SweepCapsule does.
    std::vector<Penetration> ComputePenetration(const glm::vec3& bottom, const glm::vec3& top,
                                                float radius, int layerMask = LayerMask::kAllLayers,
                                                const Object* ignore = nullptr);

    // Counts, for tests and benchmarks.
    size_t colliderCount() const;
    size_t rigidbodyCount() const;
    size_t contactPairCount() const;

    World& world() const { return world_; }
    detail::PhysicsImpl& impl() { return *impl_; }

  private:
    World& world_;
    std::unique_ptr<detail::PhysicsImpl> impl_;
};

}  // namespace eng
