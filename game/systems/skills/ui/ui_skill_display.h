// UISkillDisplay: shows one skill's icon, looked up in the skill registry.
// UISkillDisplayCooldown adds a second image over the icon, with the same
// picture, whose fill shows how far the cooldown has run.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "skills/e_skill.h"
#include "ui/image.h"

class UISkillDisplay : public KSBehaviour {
    ENG_TYPE(UISkillDisplay, KSBehaviour)
  public:
    ESkill _skillToDisplay = ESkill::NONE;
    // Whose icon is shown now (NONE at the start).
    ESkill skillCurrentlyDisplayed = ESkill::NONE;
    eng::Ref<eng::Image> _imgIconBg;

    std::string icon() const;
    ESkill skillToDisplay() const { return _skillToDisplay; }

    void OnEnable() override;
    // Shows `skillToDisplay` (callers set it first) unless it is shown
    // already; a skill missing from the registry leaves the icon as it was.
    virtual void UpdateIcon(ESkill skillEnum);
    void UpdateIcon() { UpdateIcon(_skillToDisplay); }
    void SetSkillToDisplay(ESkill skillEnum, bool updateIcon);

    static void Reflect(eng::Fields<UISkillDisplay>& f) {
        f("_skillToDisplay", &UISkillDisplay::_skillToDisplay)("_imgIconBg",
                                                               &UISkillDisplay::_imgIconBg);
    }
};

class UISkillDisplayCooldown : public UISkillDisplay {
    ENG_TYPE(UISkillDisplayCooldown, UISkillDisplay)
  public:
    eng::Ref<eng::Image> imgIconFill;

    void UpdateIcon(ESkill skillEnum) override;
    using UISkillDisplay::UpdateIcon;
    // 0 just after a shot, 1 when ready.
    void UpdateUICooldown(float ratio);

    static void Reflect(eng::Fields<UISkillDisplayCooldown>& f) {
        f("imgIconFill", &UISkillDisplayCooldown::imgIconFill);
    }
};
