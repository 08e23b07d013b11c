// Enemy: every hostile unit of the maps (troops, turrets, drones, planes,
// helicopters, tanks, bunkers). It wanders around where it was placed, notices
// the player inside its detection trigger, turns to face the player and fires
// its one skill at it. Registers itself with the current map on its first frame.
#pragma once

#include <glm/glm.hpp>

#include "anim/animator.h"
#include "combat/damageable.h"
#include "combat/e_entity_id.h"
#include "nav/nav_mesh_agent.h"
#include "physics/layer_mask.h"
#include "physics/rigidbody.h"
#include "scene/ref_fields.h"
#include "skills/e_skill.h"
#include "skills/i_animated_skill_user.h"
#include "skills/skill_manager.h"

class Enemy : public Damageable, public IAnimatedSkillUser, public IEntityWithID {
    ENG_TYPE(Enemy, Damageable)
  public:
    // The shot leaves this far above the enemy's origin.
    static constexpr float kShotHeight = 1.5f;
    // Draws of a wander destination before falling back to the spawn area.
    static constexpr int kDestinationTries = 5;

    eng::Ref<SkillManager> skillManager;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::NavMeshAgent> agent;
    eng::Ref<eng::Rigidbody> rigidbody;
    EEntityID _id = EEntityID::NONE;
    ESkill _skillToEquip = ESkill::NONE;
    bool _instantDestroyOnDeath = true;
    bool _lookAtTarget = true;
    // Layers that block the enemy's shots at the player (buildings): behind
    // them it turns to the detected player but holds its fire. With none,
    // being inside the detection trigger is enough to fire.
    eng::LayerMask _lineOfSightMask = 0;

    bool _hasDetectedPlayer = false;
    float averageTimeToMove = 3;
    float additionnalTimeMin = 0;
    float additionnalTimeMax = 2;
    float currentMoveTimer = 0;
    float currentMoveTimerDuration = 0;
    glm::vec3 spawnPosition{0};
    float radiusMaxMoveAroundSpawn = 8;
    float radiusNextMove = 5;

    EEntityID ID() const override { return _id; }
    eng::Object* sceneObject() override { return &gameObject(); }
    IAnimationSkillManager* animationSkillManager() override { return nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void Die(Damageable* aggressor = nullptr) override;

    void UpdateMovement(float deltaTime);
    void ComputeNextMoveTimerDuration();
    glm::vec3 GetNextDestination();
    glm::vec3 GetRandomDestinationAround(const glm::vec3& center);
    // No wall of `_lineOfSightMask` between the shot's origin and the player.
    bool HasLineOfSight(const eng::Transform& target);

    // The player's health, the enemies' one target (none without a player).
    Damageable* PlayerTarget() const;
    // `other` is the player's body: a solid collider on the player's object.
    bool IsPlayerBody(const eng::Collider& other) const;

    static void Reflect(eng::Fields<Enemy>& f) {
        f("skillManager", &Enemy::skillManager)("animator", &Enemy::animator)(
            "agent", &Enemy::agent)("rigidbody", &Enemy::rigidbody)("_id", &Enemy::_id)(
            "_skillToEquip", &Enemy::_skillToEquip)("_instantDestroyOnDeath",
                                                    &Enemy::_instantDestroyOnDeath)(
            "_lookAtTarget", &Enemy::_lookAtTarget)("_lineOfSightMask", &Enemy::_lineOfSightMask)(
            "averageTimeToMove", &Enemy::averageTimeToMove)(
            "additionnalTimeMin", &Enemy::additionnalTimeMin)("additionnalTimeMax",
                                                              &Enemy::additionnalTimeMax)(
            "radiusMaxMoveAroundSpawn", &Enemy::radiusMaxMoveAroundSpawn)("radiusNextMove",
                                                                          &Enemy::radiusNextMove);
    }

  protected:
    void SendAgentTo(const glm::vec3& point);
    void FacePlayer(const glm::vec3& playerPosition);
};
