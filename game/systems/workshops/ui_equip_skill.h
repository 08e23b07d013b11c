// The skill workshop's screen: the player's skill slots and one button per
// skill. Choosing an owned skill and a slot, in either order, equips it
// there; a skill that is firing is never moved, and never replaced.
#pragma once

#include "core/popup_screen.h"
#include "scene/ref_fields.h"
#include "skills/ui/ui_btn_handler.h"
#include "skills/ui/ui_btn_skill_managed.h"
#include "skills/ui/ui_skill_display_status.h"
#include "tween/tween.h"
#include "ui/button.h"

class UIBtnSkillToEquip : public UIBtnSkill {
    ENG_TYPE(UIBtnSkillToEquip, UIBtnSkill)
  public:
    ESkill skillEnum = ESkill::NONE;
    eng::Ref<UISkillDisplayStatus> skillDisplayStatus;

    ESkill SkillEnum() const { return skillEnum; }
    ::Status Status() const;
    void Select();
    void UnSelect();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIBtnSkillToEquip>& f) {
        f("skillEnum", &UIBtnSkillToEquip::skillEnum)("skillDisplayStatus",
                                                      &UIBtnSkillToEquip::skillDisplayStatus);
    }

  private:
    eng::Tween _scale;
};

class UIEquipSkill : public PopupScreen {
    ENG_TYPE(UIEquipSkill, PopupScreen)
  public:
    // Closes the screen (may be none).
    eng::Ref<eng::Button> btClose;
    eng::Ref<eng::Object> folderSkillToEquip;
    eng::Ref<eng::Object> folderSkillSlots;
    eng::Ref<UIBtnSkillToEquip> selectedSkill;
    eng::Ref<UIBtnSkillManaged> selectedSlot;

    void BtnToEquipClicked(UIBtnSkillToEquip& btn);
    void BtnSkillSlotClicked(UIBtnSkillManaged& slot);
    void SelectSkill(UIBtnSkillToEquip* btn);
    void SelectSlot(UIBtnSkillManaged* slot);
    // Equips the selected skill into the selected slot once both are chosen.
    void TryApplyChoice();

    std::vector<UIBtnSkillToEquip*> SkillButtons() const;
    std::vector<UIBtnSkillManaged*> SlotButtons() const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIEquipSkill>& f) {
        f("btClose", &UIEquipSkill::btClose);
        f("folderSkillToEquip", &UIEquipSkill::folderSkillToEquip)("folderSkillSlots",
                                                                   &UIEquipSkill::folderSkillSlots);
    }

  private:
    eng::Ref<eng::Button> _wiredClose;
    void BindToPlayer();
    eng::Tween _slotScale;
};
