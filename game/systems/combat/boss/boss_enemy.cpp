/*
 * Runs a fight in stages, listening to one stage at a time: its onFullyDestroyed event leads to
 * UnlockNextStep, which moves the listener on and unlocks the next stage. Start equips the weapons
 * and locks the stages after 0. Update fires from the paired slots and shoot points until the last
 * stage ends and sets _isDead.
 */
#include "combat/boss/boss_enemy.h"

#include <algorithm>

#include "combat/player_combat.h"
#include "scene/object.h"
#include "skills/manager_skill_data.h"

BossStep* BossEnemy::Step(int number) const {
    auto it = steps.find(number);
    return it == steps.end() ? nullptr : it->second.get();
}

int BossEnemy::WeaponCount() const {
    const SkillManager* m = _skillManager.get();
    if (!m) return 0;
    // With 2 slots but 1 shoot point this gives 1, which keeps Update's index into _shootPoints in
    // range.
    return std::min({kWeapons, m->NbSlots(), int(_shootPoints.size())});
}

void BossEnemy::Awake() {
    KSBehaviour::Awake();
    // Its own shots then pass through its parts.
    if (SkillManager* m = _skillManager.get()) m->SetOwner(this);
    // Stages 0, 1 and 3 make a size of 3, so the missing 2 is reported.
    for (int i = 0; i < int(steps.size()); ++i)
        if (!Step(i))
            world().log().Error("[BossEnemy] " + gameObject().name() + " has no stage " +
                                std::to_string(i));
}

void BossEnemy::Start() {
    if (SkillManager* m = _skillManager.get()) {
        if (SO_Skill* so = ManagerSkillData::GetSkillSO(world(), _skillToEquip))
            for (int slot = 0; slot < std::min(kWeapons, m->NbSlots()); ++slot)
                m->EquipSkill(so, slot);
        // Both weapons share one rate.
        const float factor = world().RandomRange(0.5f, 1.5f);
        // Runs after equipping, since it scales the equipped skills: a 2 s cooldown ends up
        // between 1 and 3 s.
        for (int slot = 0; slot < WeaponCount(); ++slot)
            if (BaseSkill* s = m->GetSkill(slot)) s->cooldownComponent.cooldownTime *= factor;
    }
    // Locking comes first, because AdvancePastEmptySteps may unlock a later stage and this would
    // lock it again.
    LockAllTargets();
    ListenTo(0);
    AdvancePastEmptySteps();
}

void BossEnemy::Update() {
    if (_isDead) return;
    SkillManager* m = _skillManager.get();
    Damageable* target = PlayerCombat::Body(world());
    if (!m || !target) return;
    for (int slot = 0; slot < WeaponCount(); ++slot)
        if (eng::Object* point = _shootPoints[size_t(slot)].get())
            if (m->TryStartSkill(slot, point->transform().position(), transform().forward(),
                                 target))
                ++_shotsStarted;
}

void BossEnemy::LockAllTargets() {
    for (auto& [number, ref] : steps)
        if (number != 0)
            if (BossStep* s = ref.get()) s->LockAllParts();
}

void BossEnemy::ListenTo(int number) {
    if (BossStep* s = Step(number))
        s->onFullyDestroyed.AddListener([this] { UnlockNextStep(); }, this);
}

void BossEnemy::UnlockNextStep() {
    if (_isDead) return;
    // A stage raises its event again on later reports, and each would skip a further stage if
    // still heard.
    if (BossStep* s = Step(_currentStepNumber)) s->onFullyDestroyed.RemoveListener(this);
    _currentStepNumber += 1;
    if (_currentStepNumber < int(steps.size())) {
        if (BossStep* s = Step(_currentStepNumber)) s->UnlockAllSteps();
        ListenTo(_currentStepNumber);
        // This calls back into UnlockNextStep, so a run of empty stages is crossed in one go, up
        // to the boss's death if none has parts left.
        AdvancePastEmptySteps();
        return;
    }
    _isDead = true;
    DebugLog("[BossEnemy] " + gameObject().name() + " destroyed");
}

void BossEnemy::AdvancePastEmptySteps() {
    // Its parts broke while it waited locked (or it has none): nothing would
    // ever report it, and the boss would fire for ever.
    BossStep* s = Step(_currentStepNumber);
    if (!_isDead && (!s || s->partLeftCount() <= 0)) UnlockNextStep();
}

void BossEnemy::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (BossStep* s = Step(_currentStepNumber)) s->onFullyDestroyed.RemoveListener(this);
}
