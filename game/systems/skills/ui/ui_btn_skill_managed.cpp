/*
 * Keeps a reference to the skill in one slot and draws its icon and cooldown. Start fills that
 * reference, slot changes reported by the watch refresh it, and Update reads it each frame to
 * drive the cooldown display.
 */
#include "skills/ui/ui_btn_skill_managed.h"

#include "skills/ui/ui_skill_display.h"

UISkillDisplayCooldown* UIBtnSkillManaged::skillDisplayCooldown() const {
    return dynamic_cast<UISkillDisplayCooldown*>(skillDisplayer.get());
}

void UIBtnSkillManaged::Awake() {
    UIBtnSkill::Awake();
    if (skillManager) SetSkillManager(skillManager.get());
}

// Moves only the watch. The skill reference is read again by Start, by a change in this slot or by
// a direct call to RefreshSkillReference.
void UIBtnSkillManaged::SetSkillManager(::SkillManager* m) {
    skillManager = eng::RefOf(m);
    _slots.Watch(m, this, [this](int i) { OnSkillEquiped(i); });
}

void UIBtnSkillManaged::Start() {
    RefreshSkillReference();
    if (BaseSkill* s = _skill.get()) ShowSkill(s->SkillEnum);
}

void UIBtnSkillManaged::Update() {
    BaseSkill* s = _skill.get();
    if (!s) return;
    if (UISkillDisplayCooldown* d = skillDisplayCooldown()) {
        const float ratio = s->GetCooldownRatio();
        // With a cooldownTime of 4 s and a ratio of 0.25, 0.75 * 4 = 3 s are left.
        d->UpdateUICooldown(ratio, (1 - ratio) * s->cooldownComponent.cooldownTime);
    }
}

void UIBtnSkillManaged::OnDestroy() {
    UIBtnSkill::OnDestroy();
    _slots.Stop(this);
}

void UIBtnSkillManaged::RefreshSkillReference() {
    ::SkillManager* m = skillManager.get();
    _skill = eng::RefOf(m ? m->GetSkill(skillIndex) : nullptr);
}

void UIBtnSkillManaged::OnSkillEquiped(int index) {
    if (index != skillIndex) return;
    RefreshSkillReference();
    BaseSkill* s = _skill.get();
    ShowSkill(s ? s->SkillEnum : ESkill::NONE);
}

void UIBtnSkillManaged::ShowSkill(ESkill skill) {
    if (UISkillDisplay* d = skillDisplayer.get()) {
        d->SetSkillToDisplay(skill, false);
        d->UpdateIcon(skill);
    }
}
