/*
 * Derives a skill's status from two sources, the save data for unlocks and the skill manager for
 * equips, and shows it as a tint and a mark. Awake starts the slot watch, Start adds the unlock
 * listener and draws the first state, and later events work the whole status out again.
 */
#include "skills/ui/ui_skill_display_status.h"

#include <string>

#include "core/data_manager.h"
#include "scene/object.h"

void UISkillDisplayStatus::Awake() {
    UISkillDisplay::Awake();
    SetSkillManager(skillManager.get());
}

void UISkillDisplayStatus::SetSkillManager(::SkillManager* m) {
    skillManager = eng::RefOf(m);
    _slots.Watch(m, this, [this](int i) { OnSkillEquiped(i); });
}

void UISkillDisplayStatus::Start() {
    if (DataManager* d = dataManager()) {
        d->OnUnlockSkill.AddListener([this](ESkill s) { OnSkillUnlocked(s); }, this);
        // Remembered so that OnDestroy removes the listener from the same object it was added to.
        _saveData = eng::RefOf(d);
    }
    UpdateStatus();
}

void UISkillDisplayStatus::OnDestroy() {
    UISkillDisplay::OnDestroy();
    if (DataManager* d = _saveData.get()) d->OnUnlockSkill.RemoveListener(this);
    _slots.Stop(this);
}

void UISkillDisplayStatus::UpdateStatus() {
    if (IsLocked())
        SetVisualLocked();
    else
        SetVisualUnlocked();
    // Has to come last: Equipped overwrites the status set above, while a skill that is not
    // equipped keeps it and only has its mark hidden.
    SetVisualEquiped(IsEquipped());
}

bool UISkillDisplayStatus::IsLocked() const {
    const DataManager* d = dataManager();
    // Without save data the skill counts as locked.
    return !d || !d->IsUnlockSkill(_skillToDisplay);
}

bool UISkillDisplayStatus::IsEquipped() const {
    const ::SkillManager* m = skillManager.get();
    return m && m->IsEquiped(_skillToDisplay);
}

void UISkillDisplayStatus::SetVisualLocked() {
    DebugLog(std::string(EnumName(_skillToDisplay)) + " status is Locked");
    if (eng::Image* img = imgIcon.get()) img->color = colorLocked;
    _status = ::Status::Locked;
}

void UISkillDisplayStatus::SetVisualUnlocked() {
    DebugLog(std::string(EnumName(_skillToDisplay)) + " status is Unlocked");
    if (eng::Image* img = imgIcon.get()) img->color = glm::vec4(1);
    _status = ::Status::Unlocked;
}

void UISkillDisplayStatus::SetVisualEquiped(bool enable) {
    if (eng::Object* v = visualEquiped.get()) v->SetActive(enable);
    if (enable) _status = ::Status::Equipped;
}

// The slot is ignored because a change in any slot may put this skill on or take it off.
void UISkillDisplayStatus::OnSkillEquiped(int) {
    UpdateStatus();
}

void UISkillDisplayStatus::OnSkillUnlocked(ESkill skill) {
    if (skill == _skillToDisplay) UpdateStatus();
}
