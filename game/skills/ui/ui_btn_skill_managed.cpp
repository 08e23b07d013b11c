/*
 * Keeps a button in step with one slot of a skill manager. Equip and unequip events both end in
 * OnSkillEquiped, which ignores other slots, looks the skill up again and redraws the icon. Update
 * feeds the cooldown of the skill cached by that lookup to the display.
 */
#include "skills/ui/ui_btn_skill_managed.h"

#include "skills/ui/ui_skill_display.h"

UISkillDisplayCooldown* UIBtnSkillManaged::skillDisplayCooldown() const {
    // Null for a display of another kind as well as for none; Update then skips the cooldown.
    return dynamic_cast<UISkillDisplayCooldown*>(skillDisplayer.get());
}

void UIBtnSkillManaged::Awake() {
    UIBtnSkill::Awake();
    if (skillManager) SetSkillManager(skillManager.get());
}

void UIBtnSkillManaged::SetSkillManager(::SkillManager* m) {
    // Removal goes through _listened, the manager that really holds the listeners, even if
    // skillManager was changed since. Setting the same manager twice therefore does not double
    // them.
    if (::SkillManager* old = _listened.get()) {
        old->OnEquipSkill.RemoveListener(this);
        old->OnUnEquipSkill.RemoveListener(this);
    }
    skillManager = eng::RefOf(m);
    _listened = skillManager;
    if (!m) return;
    m->OnEquipSkill.AddListener([this](int i) { OnSkillEquiped(i); }, this);
    m->OnUnEquipSkill.AddListener([this](int i) { OnSkillEquiped(i); }, this);
}

void UIBtnSkillManaged::Start() {
    RefreshSkillReference();
    // An empty slot leaves the display untouched at the start, while a later change to empty shows
    // ESkill::NONE.
    if (BaseSkill* s = _skill.get()) ShowSkill(s->SkillEnum);
}

void UIBtnSkillManaged::Update() {
    BaseSkill* s = _skill.get();
    if (!s) return;
    if (UISkillDisplayCooldown* d = skillDisplayCooldown())
        d->UpdateUICooldown(s->GetCooldownRatio());
}

void UIBtnSkillManaged::OnDestroy() {
    UIBtnSkill::OnDestroy();
    if (::SkillManager* m = _listened.get()) {
        m->OnEquipSkill.RemoveListener(this);
        m->OnUnEquipSkill.RemoveListener(this);
    }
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
