/*
 * Drives a hostile unit from frame to frame. The trigger callbacks set _hasDetectedPlayer, and
 * Update reads it to fire the skill in slot 0 and to turn; wandering runs beside this on its own
 * timer, whether or not the player is detected. Awake fills the component references that the
 * later calls use, so a subclass with its own Awake has to call this one. A wander step goes from
 * a random point through SendAgentTo to the nav agent.
 */
#include "combat/enemies/enemy.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "combat/drops/item_drops.h"
#include "combat/enemy_roster.h"
#include "combat/player_combat.h"
#include "core/game_flow.h"
#include "nav/nav_mesh.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "skills/manager_skill_data.h"

Damageable* Enemy::PlayerTarget() const {
    return PlayerCombat::Body(world());
}

bool Enemy::IsPlayerBody(const eng::Collider& other) const {
    // The player's own trigger volumes must not count, or the enemy would notice the player before
    // the solid body is in range.
    if (other.isTrigger()) return false;
    Damageable* p = PlayerCombat::Body(world());
    if (!p) return false;
    const eng::Object* playerObject = &p->gameObject();
    if (&other.gameObject() == playerObject) return true;
    // A collider on a child object still counts when its rigidbody sits on the player's object.
    const eng::Rigidbody* rb = other.attachedRigidbody();
    return rb && &rb->gameObject() == playerObject;
}

void Enemy::Awake() {
    Damageable::Awake();
    _currentLife = _lifeMax;
    // References already set by the content are kept; just the empty ones are looked up on this
    // object.
    if (!rigidbody) rigidbody = eng::RefOf(gameObject().GetComponent<eng::Rigidbody>());
    if (!agent) agent = eng::RefOf(gameObject().GetComponent<eng::NavMeshAgent>());
    if (!skillManager) skillManager = eng::RefOf(gameObject().GetComponent<SkillManager>());
    if (SkillManager* m = skillManager.get()) m->SetOwner(this);
}

void Enemy::Start() {
    spawnPosition = transform().position();
    SkillManager* m = skillManager.get();
    // Without a skill manager or a chosen skill the enemy still wanders and turns, but does not
    // fire.
    if (m && _skillToEquip != ESkill::NONE) {
        if (SO_Skill* so = ManagerSkillData::GetSkillSO(world(), _skillToEquip))
            m->EquipSkill(so, 0);
        // Each enemy fires at its own rate.
        if (BaseSkill* s = m->GetSkill(0))
            s->cooldownComponent.cooldownTime *= world().RandomRange(0.5f, 1.5f);
    }
    if (GameFlow* g = game())
        if (EnemyRoster* map = g->enemyRoster()) map->AddEnemy(this);
}

void Enemy::OnTriggerEnter(eng::Collider& other) {
    if (IsPlayerBody(other)) _hasDetectedPlayer = true;
}

void Enemy::OnTriggerExit(eng::Collider& other) {
    if (IsPlayerBody(other)) _hasDetectedPlayer = false;
}

bool Enemy::HasLineOfSight(const eng::Transform& target) {
    // An empty mask or a world without physics counts as a clear view, so firing then depends on
    // detection alone.
    if (_lineOfSightMask == 0) return true;
    auto* physics = world().Get<eng::PhysicsWorld>();
    if (!physics) return true;
    const glm::vec3 from = transform().position() + glm::vec3(0, kShotHeight, 0);
    const glm::vec3 to = target.position() + glm::vec3(0, 1, 0);
    eng::RaycastHit hit;
    if (!physics->Linecast(from, to, &hit, _lineOfSightMask, eng::QueryTriggers::Ignore))
        return true;
    // The first thing on the line may be the target's own body.
    const eng::Object& t = target.object();
    // A hit on another object, or a hit without an object, counts as a wall.
    return hit.object && hit.object->IsChildOf(t);
}

void Enemy::Update() {
    if (_hasDetectedPlayer && !_isDead) {
        if (Damageable* target = PlayerTarget()) {
            // A wall only stops the shots: a detected player is still faced.
            if (SkillManager* m = skillManager.get(); m && HasLineOfSight(target->transform()))
                m->TryStartSkill(0, transform().position() + glm::vec3(0, kShotHeight, 0),
                                 transform().forward(), target);
            if (_lookAtTarget) FacePlayer(target->transform().position());
        }
    }
    // Outside the detection test on purpose of order: the timer runs on during a fight, so the
    // enemy keeps moving while it shoots.
    UpdateMovement(world().time().deltaTime);
    if (eng::Animator* a = animator.get()) {
        eng::NavMeshAgent* nav = agent.get();
        a->SetFloat("Speed_f", nav ? glm::length(nav->velocity()) : 0.f);
    }
}

void Enemy::FacePlayer(const glm::vec3& playerPosition) {
    glm::vec3 flat = playerPosition - transform().position();
    // Dropping the height keeps the enemy upright, turning about the vertical axis alone.
    flat.y = 0;
    // With the player straight above or below there is no direction to look in, so the old facing
    // stays.
    if (glm::length(flat) < 1e-4f) return;
    transform().LookAt(transform().position() + flat);
}

void Enemy::UpdateMovement(float deltaTime) {
    currentMoveTimer -= deltaTime;
    eng::NavMeshAgent* nav = agent.get();
    // The timer starts at 0, so the first move comes at once. It keeps falling while the agent is
    // disabled, which makes a move due as soon as the agent is back.
    if (currentMoveTimer > 0 || !nav || !nav->isActiveAndEnabled()) return;
    SendAgentTo(GetNextDestination());
    ComputeNextMoveTimerDuration();
    currentMoveTimer = currentMoveTimerDuration;
}

void Enemy::SendAgentTo(const glm::vec3& point) {
    eng::NavMeshAgent* nav = agent.get();
    // SetDestination returning true means the point was accepted as it is and no search is needed.
    if (!nav || nav->SetDestination(point)) return;
    // Hovering agents (drones, planes) draw their points at flying height:
    // bring the point down onto the mesh under it.
    eng::NavMesh& mesh = eng::NavMesh::Of(world());
    glm::vec3 onMesh;
    // The search reaches from flying height to the ground with the wander radius to spare: offset
    // 6, height 2 and radius 5 give 13. If nothing is found, the enemy waits for its next timer.
    if (mesh.ready() &&
        mesh.SamplePosition(point, nav->baseOffset + nav->height + radiusNextMove, &onMesh))
        nav->SetDestination(onMesh);
}

void Enemy::ComputeNextMoveTimerDuration() {
    currentMoveTimerDuration =
        averageTimeToMove + world().RandomRange(additionnalTimeMin, additionnalTimeMax);
}

// With a radius of 5, a draw of 0.25 gives a distance of 2.5, so a quarter of the points fall in
// the inner quarter of the area.
glm::vec3 Enemy::GetRandomDestinationAround(const glm::vec3& center) {
    // Uniform over the disc: the radius goes with the square root.
    const float r = radiusNextMove * std::sqrt(world().RandomRange(0.f, 1.f));
    const float a = world().RandomRange(0.f, glm::two_pi<float>());
    return center + glm::vec3(std::cos(a) * r, 0, std::sin(a) * r);
}

glm::vec3 Enemy::GetNextDestination() {
    const glm::vec3 here = transform().position();
    for (int i = 0; i < kDestinationTries; ++i) {
        glm::vec3 p = GetRandomDestinationAround(here);
        // With the default 8 and 5, an enemy 6 from its spawn that draws a point 5 further out
        // lands at 11 and draws again.
        if (glm::distance(p, spawnPosition) <= radiusMaxMoveAroundSpawn) return p;
    }
    // This point lies within radiusNextMove of the spawn, which leads a strayed enemy home.
    return GetRandomDestinationAround(spawnPosition);
}

void Enemy::Die(Damageable* aggressor) {
    Damageable::Die(aggressor);
    if (ItemDrops* drops = gameObject().GetComponent<ItemDrops>()) drops->DropCollectables();
    // With the flag off the object outlives this call, and the subclass removes it later:
    // EnemyTank after its blast, EnemyHelico at its crash.
    if (_instantDestroyOnDeath) world().Destroy(&gameObject());
}
