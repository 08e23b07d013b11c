// UISkillDisplayStatus: a skill icon with its status for the equip screen
// and the shop: locked (tinted), unlocked, or equipped (a mark shown). It
// follows the save data's unlocks and the watched manager's equips.
#pragma once

#include <glm/vec4.hpp>

#include "skills/skill_manager.h"
#include "skills/skill_slot_watch.h"
#include "skills/ui/status.h"
#include "skills/ui/ui_skill_display.h"

class DataManager;

class UISkillDisplayStatus : public UISkillDisplay {
    ENG_TYPE(UISkillDisplayStatus, UISkillDisplay)
  public:
    // May be none: nothing then counts as equipped.
    eng::Ref<::SkillManager> skillManager;
    eng::Ref<eng::Image> imgIcon;
    glm::vec4 colorLocked{0.3f, 0.3f, 0.3f, 1};
    eng::Ref<eng::Object> visualEquiped;

    ::Status Status() const { return _status; }

    void SetSkillManager(::SkillManager* m);
    void UpdateStatus();
    bool IsLocked() const;
    bool IsEquipped() const;
    void SetVisualLocked();
    void SetVisualUnlocked();
    void SetVisualEquiped(bool enable);
    void OnSkillEquiped(int index);
    void OnSkillUnlocked(ESkill skill);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UISkillDisplayStatus>& f) {
        f("skillManager", &UISkillDisplayStatus::skillManager)("imgIcon",
                                                               &UISkillDisplayStatus::imgIcon);
        f("colorLocked", &UISkillDisplayStatus::colorLocked)("visualEquiped",
                                                             &UISkillDisplayStatus::visualEquiped);
    }

  private:
    ::Status _status = ::Status::Locked;
    SkillSlotWatch _slots;
    eng::Ref<DataManager> _saveData;
};
