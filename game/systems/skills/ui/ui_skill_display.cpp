#include "skills/ui/ui_skill_display.h"

#include <string>

#include "skills/manager_skill_data.h"
#include "skills/so_skill.h"

std::string UISkillDisplay::icon() const {
    const eng::Image* img = _imgIconBg.get();
    return img ? img->sprite : std::string();
}

void UISkillDisplay::OnEnable() {
    UpdateIcon(_skillToDisplay);
}

void UISkillDisplay::UpdateIcon(ESkill) {
    if (_skillToDisplay == skillCurrentlyDisplayed) return;
    SO_Skill* so = ManagerSkillData::GetSkillSO(world(), _skillToDisplay);
    if (!so) {
        world().log().Warning("Failed to retrieve SO_Skill " +
                              std::string(EnumName(_skillToDisplay)));
        return;
    }
    if (eng::Image* img = _imgIconBg.get()) img->sprite = so->Icon();
    skillCurrentlyDisplayed = _skillToDisplay;
}

void UISkillDisplay::SetSkillToDisplay(ESkill skillEnum, bool updateIcon) {
    _skillToDisplay = skillEnum;
    if (updateIcon) UpdateIcon(skillEnum);
}

void UISkillDisplayCooldown::UpdateIcon(ESkill skillEnum) {
    UISkillDisplay::UpdateIcon(skillEnum);
    if (eng::Image* fill = imgIconFill.get()) fill->sprite = icon();
}

void UISkillDisplayCooldown::UpdateUICooldown(float ratio) {
    if (eng::Image* fill = imgIconFill.get()) fill->fillAmount = ratio;
}
