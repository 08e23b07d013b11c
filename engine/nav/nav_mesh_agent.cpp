// Path following: a scalar speed that accelerates towards `speed` (and brakes
// so as to stop at the destination), spent each frame walking the path's
// corners; the mesh's surface has the last word on where the agent stands.
#include "nav/nav_mesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

namespace {

// Closer than this to the stopping point counts as there.
constexpr float kArrive = 1e-3f;
// The object moved by something else when it is further than this from where the agent put it.
constexpr float kMovedAway = 1e-3f;

// Clamps at the target, so it cannot overshoot: from 3 towards 0 with a step of 0.5 gives 2.5. An
// infinite step lands exactly on the target.
float MoveTowards(float v, float target, float maxStep) {
    return v < target ? std::min(v + maxStep, target) : std::max(v - maxStep, target);
}

}  // namespace

// Uses Get and not NavMesh::Of, so merely asking does not add a service to the world. A service
// without a built mesh counts as none.
NavMesh* NavMeshAgent::Mesh() const {
    NavMesh* nav = world().Get<NavMesh>();
    return nav && nav->ready() ? nav : nullptr;
}

glm::vec3 NavMeshAgent::Feet() const {
    return transform().position() - glm::vec3(0, baseOffset, 0);
}

glm::vec3 NavMeshAgent::Extents() const {
    const float across = std::max(1.f, radius * 2);
    return {across, std::max(1.f, height), across};
}

// A polygon reference is only meaningful on the mesh version it was found on, so a rebuild makes
// this false until Settle has run again.
bool NavMeshAgent::isOnNavMesh() const {
    const NavMesh* nav = Mesh();
    return nav && at_.valid() && meshVersion_ == nav->version();
}

// Normally returns early, because Update leaves the object exactly where at_ says. After a rebuild
// or an outside move it searches around the feet, snaps the object to the mesh and plans again to
// the same destination. Off the mesh, the path is dropped and the next call searches again.
bool NavMeshAgent::Settle(NavMesh& nav) {
    const glm::vec3 feet = Feet();
    if (at_.valid() && meshVersion_ == nav.version() &&
        glm::distance(feet, at_.position) < kMovedAway)
        return true;
    meshVersion_ = nav.version();
    at_ = nav.Locate(feet, Extents());
    if (!at_.valid()) {
        ResetPath();
        return false;
    }
    transform().setPosition(at_.position + glm::vec3(0, baseOffset, 0));
    // The corners were planned from somewhere else (or on another mesh).
    if (hasPath_ && !Plan(nav, destination_)) ResetPath();
    return true;
}

// Needs a valid at_, so Settle comes first. Members change only after the path is found, which
// leaves the old path intact on failure; the callers then reset it.
bool NavMeshAgent::Plan(NavMesh& nav, const glm::vec3& point) {
    const NavLocation end = nav.Locate(point, Extents());
    std::vector<glm::vec3> corners;
    if (!end.valid() || !nav.FindPath(at_, end, corners)) return false;
    corners_ = std::move(corners);
    // Corner 0 is the start, so walking heads for corner 1. A path of a single corner uses index
    // 0, which keeps next_ in range.
    next_ = std::min<size_t>(1, corners_.size() - 1);
    destination_ = end.position;
    hasPath_ = true;
    return true;
}

// Clearing hasPath_ before Settle keeps it from planning again to the old destination. If any step
// fails, ResetPath also takes away the speed.
bool NavMeshAgent::SetDestination(const glm::vec3& point) {
    // A new path replaces the old one; the agent keeps its speed into it.
    hasPath_ = false;
    corners_.clear();
    NavMesh* nav = Mesh();
    if (nav && Settle(*nav) && Plan(*nav, point)) return true;
    ResetPath();
    return false;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    corners_.clear();
    next_ = 0;
    currentSpeed_ = 0;
}

// Nothing changes until a mesh point is found, so a failed warp keeps the path and position.
// Storing the location and version together lets the next Settle accept the new place without a
// search.
bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMesh* nav = Mesh();
    if (!nav) return false;
    const NavLocation loc = nav->Locate(position, Extents());
    if (!loc.valid()) return false;
    ResetPath();
    at_ = loc;
    meshVersion_ = nav->version();
    velocity_ = glm::vec3(0);
    transform().setPosition(loc.position + glm::vec3(0, baseOffset, 0));
    return true;
}

// Adds the stretch to the next corner and the legs after it: 3 m to the corner and a last leg of 6
// m give 9. The stopping distance is not subtracted here.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || corners_.empty()) return 0;
    float d = glm::distance(at_.position, corners_[next_]);
    for (size_t i = next_ + 1; i < corners_.size(); ++i)
        d += glm::distance(corners_[i - 1], corners_[i]);
    return d;
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    if (hasPath_ && !corners_.empty()) return corners_[next_];
    return at_.valid() ? at_.position : Feet();
}

void NavMeshAgent::Turn(const glm::vec3& motion, float dt) {
    const glm::vec2 flat(motion.x, motion.z);
    if (!updateRotation || glm::length(flat) < 1e-6f) return;
    // Yaw about +Y with 0 facing +Z, hence x before z in atan2.
    const float want = std::atan2(flat.x, flat.y);
    const glm::vec3 f = transform().forward();
    // An object facing straight up or down has no heading, so it takes the wanted one at once.
    const float have = glm::length(glm::vec2(f.x, f.z)) > 1e-4f ? std::atan2(f.x, f.z) : want;
    // Wraps the difference to the shorter way round: from -170 to 170 degrees is 340, which
    // becomes -20.
    const float diff = std::remainder(want - have, 2 * std::numbers::pi_v<float>);
    const float limit = glm::radians(std::max(0.f, angularSpeed)) * dt;
    const float yaw = have + std::clamp(diff, -limit, limit);
    // The rotation is rebuilt from yaw alone, so any pitch or roll is dropped.
    transform().setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
}

void NavMeshAgent::Update() {
    // Zeroed first so that every early return below reports an agent that did not move.
    velocity_ = glm::vec3(0);
    NavMesh* nav = Mesh();
    if (!nav) {
        ResetPath();
        at_ = {};
        return;
    }
    if (!Settle(*nav)) return;
    const float dt = world().time().deltaTime;
    if (!hasPath_ || dt <= 0) return;

    const float left = remainingDistance() - stoppingDistance;
    if (left <= kArrive) {
        ResetPath();  // arrived
        return;
    }
    // An acceleration of zero or less means the speed changes at once.
    const float maxChange =
        acceleration > 0 ? acceleration * dt : std::numeric_limits<float>::infinity();
    float target = isStopped ? 0 : std::max(0.f, speed);
    // The highest speed that can still brake to zero in the distance left, from v² = 2ad. At
    // acceleration 8 with 1 m left that is 4 m/s, so an agent doing 3.5 starts to brake at about
    // 0.77 m.
    if (autoBraking && acceleration > 0)
        target = std::min(target, std::sqrt(2 * acceleration * left));
    currentSpeed_ = MoveTowards(currentSpeed_, target, maxChange);
    const float step = std::min(currentSpeed_ * dt, left);
    if (step <= 0) return;

    glm::vec3 pos = at_.position;
    // Spends the step across as many corners as it reaches: with 1 m to go and a corner 0.4 m
    // away, 0.6 m continues on the next leg. A corner at distance 0 is simply passed, so d is
    // above zero where it divides. next_ stops at the last corner.
    for (float togo = step; togo > 0;) {
        const glm::vec3& corner = corners_[next_];
        const float d = glm::distance(pos, corner);
        if (d > togo) {
            pos += (corner - pos) * (togo / d);
            break;
        }
        pos = corner;
        togo -= d;
        if (next_ + 1 == corners_.size()) break;
        ++next_;
    }
    // The corner walk gives only a wished-for point; the slide from at_ decides the real position
    // and its polygon.
    const NavLocation moved = nav->MoveAlongSurface(at_, pos);
    if (!moved.valid()) {
        ResetPath();
        return;
    }
    const glm::vec3 delta = moved.position - at_.position;
    at_ = moved;
    // Taken from the distance really covered, which can be less than currentSpeed_ when the mesh's
    // boundary holds the agent back.
    velocity_ = delta / dt;
    transform().setPosition(at_.position + glm::vec3(0, baseOffset, 0));
    Turn(delta, dt);
    // `left` was measured before the move, so a step that used it up has reached the stopping
    // point.
    if (step >= left - kArrive) ResetPath();  // arrived
}

// The path is kept, so the agent can go on later, speeding up from a standstill.
void NavMeshAgent::OnDisable() {
    velocity_ = glm::vec3(0);
    currentSpeed_ = 0;
}

}  // namespace eng
