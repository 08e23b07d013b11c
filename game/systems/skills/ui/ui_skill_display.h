// UISkillDisplay: shows one skill's icon, looked up in the skill registry.
// UISkillDisplayCooldown adds a second image over the icon, with the same
// picture, whose fill shows how far the cooldown has run; a dark sweep over
// the part still to run and the seconds left; and an empty slot shows no icon.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "skills/e_skill.h"
#include "ui/image.h"
#include "ui/text.h"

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
    // The dark sweep (its fill covers what is still to run) and the seconds
    // left; either may be none.
    eng::Ref<eng::Image> imgShade;
    eng::Ref<eng::Text> txtSeconds;

    void UpdateIcon(ESkill skillEnum) override;
    using UISkillDisplay::UpdateIcon;
    // 0 just after a shot, 1 when ready.
    void UpdateUICooldown(float ratio);
    // The same, with the sweep and the seconds left.
    void UpdateUICooldown(float ratio, float secondsLeft);
    // "3" for 2.1 to 3 seconds; empty once ready.
    static std::string SecondsText(float secondsLeft);

    static void Reflect(eng::Fields<UISkillDisplayCooldown>& f) {
        f("imgIconFill", &UISkillDisplayCooldown::imgIconFill)(
            "imgShade", &UISkillDisplayCooldown::imgShade)("txtSeconds",
                                                           &UISkillDisplayCooldown::txtSeconds);
    }
};
