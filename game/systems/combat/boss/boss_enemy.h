// BossEnemy: a large structure fought in stages. Only the current stage's
// parts can be locked on and show their waypoints; destroying the last of them
// begins the next stage; the last stage's end kills the boss. Until then it
// fires one skill from two slots at the player, from its two shoot points.
#pragma once

#include <vector>

#include "combat/boss/boss_step.h"
#include "core/engine_serialized_dictionary.h"
#include "core/ks_behaviour.h"
#include "core/ref_dictionary_fields.h"
#include "scene/ref_fields.h"
#include "skills/e_skill.h"
#include "skills/i_animated_skill_user.h"
#include "skills/skill_manager.h"

class BossEnemy : public KSBehaviour, public IAnimatedSkillUser {
    ENG_TYPE(BossEnemy, KSBehaviour)
  public:
    // The weapon slots and shoot points it fires from (at most this many).
    static constexpr int kWeapons = 2;

    // Stage number -> stage, from 0 without gaps; 0 is fought first.
    EngineSerializedDictionary<int, eng::Ref<BossStep>> steps;
    eng::Ref<SkillManager> _skillManager;
    ESkill _skillToEquip = ESkill::NONE;
    // Entry i is where slot i's shots leave.
    std::vector<eng::Ref<eng::Object>> _shootPoints;

    int currentStepNumber() const { return _currentStepNumber; }
    bool isDead() const { return _isDead; }
    BossStep* Step(int number) const;
    // Shots started since the fight began (both slots).
    int shotsStarted() const { return _shotsStarted; }

    eng::Object* sceneObject() override { return &gameObject(); }
    IAnimationSkillManager* animationSkillManager() override { return nullptr; }

    void UnlockNextStep();
    void LockAllTargets();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<BossEnemy>& f) {
        f("steps", &BossEnemy::steps)("_skillManager", &BossEnemy::_skillManager)(
            "_skillToEquip", &BossEnemy::_skillToEquip)("_shootPoints", &BossEnemy::_shootPoints);
    }

  private:
    // How many slot and shoot point pairs exist (both, up to kWeapons).
    int WeaponCount() const;
    void ListenTo(int number);
    // A stage begun with nothing left to break ends at once.
    void AdvancePastEmptySteps();

    int _currentStepNumber = 0;
    bool _isDead = false;
    int _shotsStarted = 0;
};
