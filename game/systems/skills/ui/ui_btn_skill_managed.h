// UIBtnSkillManaged: a skill button bound to one slot of one skill manager.
// It shows the slot's skill, follows equips into that slot, and fills its
// cooldown display as the skill's cooldown runs out (empty just after a
// shot, full when ready).
#pragma once

#include "skills/base_skill.h"
#include "skills/skill_manager.h"
#include "skills/skill_slot_watch.h"
#include "skills/ui/ui_btn_handler.h"

class UIBtnSkillManaged : public UIBtnSkill {
    ENG_TYPE(UIBtnSkillManaged, UIBtnSkill)
  public:
    eng::Ref<::SkillManager> skillManager;
    int skillIndex = 0;

    ::SkillManager* SkillManager() const { return skillManager.get(); }
    int Index() const { return skillIndex; }
    BaseSkill* skill() const { return _skill.get(); }
    // The displayer when it draws a cooldown, else none.
    UISkillDisplayCooldown* skillDisplayCooldown() const;

    void SetSkillManager(::SkillManager* m);
    void SetSkillIndex(int index) { skillIndex = index; }
    void RefreshSkillReference();
    // An equip or unequip in the manager: only this button's slot matters.
    void OnSkillEquiped(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIBtnSkillManaged>& f) {
        f("skillManager", &UIBtnSkillManaged::skillManager)("skillIndex",
                                                            &UIBtnSkillManaged::skillIndex);
    }

  private:
    void ShowSkill(ESkill skill);
    eng::Ref<BaseSkill> _skill;
    SkillSlotWatch _slots;
};
