#include "combat/missile.h"

#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <vector>

#include "camera/target_lock/target_lock_manager.h"
#include "combat/damageable.h"
#include "combat/enemy_roster.h"
#include "combat/player_combat.h"
#include "combat/projectile_spawner.h"
#include "core/game_flow.h"
#include "physics/collider.h"
#include "physics/rigidbody.h"

namespace {
constexpr float kNoDirection = 0.00001f;

bool Alive(const Damageable* d) {
    return d && !d->IsDead() && !d->gameObject().destroying();
}

// Where the missile steers: the middle of the target's solid body. Enemies
// stand on their origin (a flyer's origin sits below it), so steering at the
// origin would circle under a flyer instead of hitting it.
glm::vec3 BodyCentre(const Damageable& d) {
    for (const eng::Collider* c : d.gameObject().GetComponents<eng::Collider>())
        if (!c->isTrigger() && c->enabled()) return c->bounds().center;
    return d.transform().position();
}

// `from` turned towards `to` (both unit) by at most `maxRadians`, the shortest way.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
    const float cosAngle = std::clamp(glm::dot(from, to), -1.f, 1.f);
    const float angle = std::acos(cosAngle);
    if (angle <= maxRadians) return to;
    glm::vec3 axis = glm::cross(from, to);
    if (glm::length(axis) < 1e-6f) {
        // Opposite headings: any perpendicular axis is a shortest way.
        axis = glm::cross(from, std::abs(from.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
    }
    return glm::normalize(glm::angleAxis(maxRadians, glm::normalize(axis)) * from);
}
}  // namespace

void Missile::SetTarget(Damageable* target) {
    _target = eng::RefOf(target);
}

void Missile::SetShooterTarget(Damageable* target) {
    _shooterTarget = eng::RefOf(target);
}

// The map's enemy list holds the shooter itself when an enemy fires, so the
// side decides what a missile may hunt.
bool Missile::FiredByEnemy() const {
    const eng::Object* owner = Owner.get();
    return owner && !owner->CompareTag("Player");
}

bool Missile::Hunts(const Damageable* d) const {
    return Alive(d) && !IsOwner(&d->gameObject());
}

void Missile::Update() {
    timeSinceLaunch += world().time().deltaTime;
    const float step = world().time().deltaTime * kTurnRate;
    if (currentPhase == Phase::GoUp) {
        OrientTowardDir(glm::vec3(0, 1, 0), step);
        if (timeSinceLaunch >= durationLookUp) {
            if (!_target) ComputeTarget();
            currentPhase = Phase::GoToTarget;
        }
        return;
    }
    if (!Hunts(_target.get())) ComputeTarget();
    if (Damageable* t = _target.get(); Hunts(t))
        OrientTowardDir(BodyCentre(*t) - transform().position(), step);
}

void Missile::OrientTowardDir(const glm::vec3& direction, float rotSpeed) {
    eng::Rigidbody* rb = rigidbody.get();
    if (!rb) return;
    const glm::vec3 v = rb->velocity();
    const float speed = glm::length(v);
    const float dirLen = glm::length(direction);
    if (speed < kNoDirection || dirLen < kNoDirection) return;
    const glm::vec3 heading = RotateTowards(v / speed, direction / dirLen, glm::radians(rotSpeed));
    rb->setVelocity(heading * speed);
    transform().setRotation(LookRotationOf(heading));
}

void Missile::ComputeTarget() {
    if (FiredByEnemy()) {
        Damageable* aim = _shooterTarget.get();
        if (!aim) aim = PlayerCombat::Body(world());
        _target = eng::RefOf(Hunts(aim) ? aim : nullptr);
        return;
    }
    GameFlow* g = game();
    std::vector<Damageable*> candidates;
    if (EnemyRoster* map = g ? g->enemyRoster() : nullptr) {
        for (auto& ref : map->listEnemies()) candidates.push_back(ref.get());
    } else if (TargetLockManager* lock = TargetLockManager::Instance(world())) {
        // A scene without a map (the sandbox): what the aim may pick is what
        // there is to hit.
        for (const LockableRef& ref : lock->potentialTargets())
            candidates.push_back(TargetDamageable(ref.get()));
    }
    if (candidates.empty()) return;
    Damageable* best = nullptr;
    float bestDist = std::numeric_limits<float>::infinity();
    const glm::vec3 here = transform().position();
    for (Damageable* d : candidates) {
        if (!Hunts(d)) continue;
        const float dist = glm::distance(here, d->transform().position());
        if (dist < bestDist) {
            bestDist = dist;
            best = d;
        }
    }
    _target = eng::RefOf(best);
}
