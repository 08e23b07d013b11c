/*
 * Turns a skill value into a picture through the skill registry, and remembers the skill shown to
 * skip a repeated lookup. The cooldown variant extends UpdateIcon to copy that picture to its fill
 * image, while UpdateUICooldown changes only the fills and the text.
 */
#include "skills/ui/ui_skill_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "skills/manager_skill_data.h"
#include "skills/so_skill.h"

std::string UISkillDisplay::icon() const {
    const eng::Image* img = _imgIconBg.get();
    return img ? img->sprite : std::string();
}

void UISkillDisplay::OnEnable() {
    // The call is virtual, so a cooldown display with no skill hides its images here too.
    UpdateIcon(_skillToDisplay);
}

// The argument is ignored: the skill comes from _skillToDisplay, which has to be set before the
// call.
void UISkillDisplay::UpdateIcon(ESkill) {
    if (_skillToDisplay == skillCurrentlyDisplayed) return;
    // An empty slot, not a missing skill: nothing to look up or warn about.
    if (_skillToDisplay == ESkill::NONE) {
        skillCurrentlyDisplayed = ESkill::NONE;
        return;
    }
    SO_Skill* so = ManagerSkillData::GetSkillSO(world(), _skillToDisplay);
    if (!so) {
        world().log().Warning("Failed to retrieve SO_Skill " +
                              std::string(EnumName(_skillToDisplay)));
        // skillCurrentlyDisplayed stays as it was, so the next call tries the lookup again.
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
    // This must follow the base call, because icon() reads the sprite that call may just have set.
    if (eng::Image* fill = imgIconFill.get()) fill->sprite = icon();
    // An empty slot looks empty: no icon left over from the skill it had.
    const bool shown = _skillToDisplay != ESkill::NONE;
    for (eng::Image* img : {_imgIconBg.get(), imgIconFill.get(), imgShade.get()})
        if (img) img->setEnabled(shown);
    if (eng::Text* t = txtSeconds.get()) t->setEnabled(shown);
}

void UISkillDisplayCooldown::UpdateUICooldown(float ratio) {
    if (eng::Image* fill = imgIconFill.get()) fill->fillAmount = ratio;
}

void UISkillDisplayCooldown::UpdateUICooldown(float ratio, float secondsLeft) {
    UpdateUICooldown(ratio);
    // A ratio of 0.25 leaves 0.75 of the image covered.
    if (eng::Image* shade = imgShade.get()) shade->fillAmount = std::clamp(1 - ratio, 0.f, 1.f);
    if (eng::Text* t = txtSeconds.get()) t->text = SecondsText(ratio >= 1 ? 0 : secondsLeft);
}

std::string UISkillDisplayCooldown::SecondsText(float secondsLeft) {
    // Written as a negation so that NaN also gives an empty text instead of reaching the int
    // conversion.
    if (!(secondsLeft > 0.f)) return "";
    // Rounds up, so 0.2 s still reads "1" and a "0" is never shown.
    return std::to_string(int(std::ceil(secondsLeft)));
}
