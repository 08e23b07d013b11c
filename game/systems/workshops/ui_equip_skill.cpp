/*
 * Lets the player put a skill into a slot. Awake binds the slots and status displays to the
 * player's skill manager and then listens to the buttons. A click records a skill or a slot, and
 * TryApplyChoice waits until both are there, then equips the skill, taking it out of its former
 * slot if it had one, or refuses with a log line. Whatever the outcome, both selections are
 * cleared afterwards.
 */
#include "workshops/ui_equip_skill.h"

#include "player/player_tps.h"
#include "scene/object.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {
constexpr float kSelectScale = 1.1f;
constexpr float kSelectTime = 0.2f;

// Kills the tween held in the handle before storing the new one, so a quick second call on the
// same object cannot leave two tweens pulling on one scale.
void ScaleTo(eng::Tween& tween, eng::Object& o, float to) {
    eng::TweenSystem::Install(o.world());
    tween.Kill();
    tween = eng::DOScale(o, to, kSelectTime);
}

// Busy means that either the manager names this index as running or the skill in it says so. An
// empty slot has no skill to ask, so only the index test can hold for it.
bool Firing(const SkillManager& m, int index) {
    const BaseSkill* s = m.GetSkill(index);
    return index == m.currentRunningSkillIndex || (s && s->IsRunning());
}
}  // namespace

::Status UIBtnSkillToEquip::Status() const {
    const UISkillDisplayStatus* d = skillDisplayStatus.get();
    // Without a status display the button counts as Locked, so clicks on it are ignored.
    return d ? d->Status() : ::Status::Locked;
}

void UIBtnSkillToEquip::Awake() {
    UIBtnSkill::Awake();
    if (UISkillDisplayStatus* d = skillDisplayStatus.get()) d->SetSkillToDisplay(skillEnum, true);
}

void UIBtnSkillToEquip::OnDestroy() {
    _scale.Kill();
    UIBtnSkill::OnDestroy();
}

void UIBtnSkillToEquip::Select() {
    ScaleTo(_scale, gameObject(), kSelectScale);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Select2", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
}

void UIBtnSkillToEquip::UnSelect() {
    ScaleTo(_scale, gameObject(), 1);
}

std::vector<UIBtnSkillToEquip*> UIEquipSkill::SkillButtons() const {
    eng::Object* f = folderSkillToEquip.get();
    return f ? f->GetComponentsInChildren<UIBtnSkillToEquip>(true)
             : std::vector<UIBtnSkillToEquip*>{};
}

std::vector<UIBtnSkillManaged*> UIEquipSkill::SlotButtons() const {
    eng::Object* f = folderSkillSlots.get();
    return f ? f->GetComponentsInChildren<UIBtnSkillManaged>(true)
             : std::vector<UIBtnSkillManaged*>{};
}

void UIEquipSkill::Awake() {
    PopupScreen::Awake();
    if (eng::Button* b = btClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        _wiredClose = btClose;
    }
    BindToPlayer();
    for (UIBtnSkillToEquip* b : SkillButtons())
        b->OnBtnReleaseEvent.AddListener([this, b] { BtnToEquipClicked(*b); }, this);
    for (UIBtnSkillManaged* s : SlotButtons())
        s->OnBtnReleaseEvent.AddListener([this, s] { BtnSkillSlotClicked(*s); }, this);
}

void UIEquipSkill::OnDestroy() {
    PopupScreen::OnDestroy();
    if (eng::Button* b = _wiredClose.get()) b->onClick.RemoveListener(this);
    _slotScale.Kill();
    for (UIBtnSkillToEquip* b : SkillButtons()) b->OnBtnReleaseEvent.RemoveListener(this);
    for (UIBtnSkillManaged* s : SlotButtons()) s->OnBtnReleaseEvent.RemoveListener(this);
}

void UIEquipSkill::BindToPlayer() {
    // The screen and the player are separate content: the slots and the
    // equipped marks follow the player's own skill manager.
    PlayerTPS* p = player();
    SkillManager* m = p ? p->skillManager() : nullptr;
    // Without a player or a manager, slots that have no manager of their own stay unbound, and
    // TryApplyChoice then refuses with its warning.
    if (!m) return;
    for (UIBtnSkillManaged* s : SlotButtons())
        if (!s->SkillManager()) s->SetSkillManager(m);
    for (UIBtnSkillToEquip* b : SkillButtons())
        if (UISkillDisplayStatus* d = b->skillDisplayStatus.get(); d && !d->skillManager)
            d->SetSkillManager(m);
}

void UIEquipSkill::BtnToEquipClicked(UIBtnSkillToEquip& btn) {
    // A locked skill leaves the earlier selection untouched.
    if (btn.Status() == ::Status::Locked) return;
    SelectSkill(&btn);
    TryApplyChoice();
}

void UIEquipSkill::BtnSkillSlotClicked(UIBtnSkillManaged& slot) {
    SelectSlot(&slot);
    TryApplyChoice();
}

void UIEquipSkill::SelectSkill(UIBtnSkillToEquip* btn) {
    if (UIBtnSkillToEquip* old = selectedSkill.get()) old->UnSelect();
    selectedSkill = eng::RefOf(btn);
    if (btn) btn->Select();
}

void UIEquipSkill::SelectSlot(UIBtnSkillManaged* slot) {
    if (UIBtnSkillManaged* old = selectedSlot.get()) ScaleTo(_slotScale, old->gameObject(), 1);
    selectedSlot = eng::RefOf(slot);
    if (slot) ScaleTo(_slotScale, slot->gameObject(), kSelectScale);
}

void UIEquipSkill::TryApplyChoice() {
    UIBtnSkillToEquip* btn = selectedSkill.get();
    UIBtnSkillManaged* slot = selectedSlot.get();
    if (!btn || !slot) return;
    SkillManager* m = slot->SkillManager();
    const ESkill skill = btn->SkillEnum();
    const int index = slot->Index();
    SO_Skill* so = ManagerSkillData::GetSkillSO(world(), skill);
    // A negative index means the skill sits in no slot yet.
    const int from = m ? m->GetSkillIndex(skill) : -1;
    // Refused as a whole: moving a firing skill would leave it in two slots,
    // and equipping over one would cut its shot.
    if (!m || !so || index < 0 || index >= m->NbSlots()) {
        // Also reached when the skill has no data or the slot no manager. With three slots, index
        // 2 passes and index 3 ends here.
        world().log().Warning("[UIEquipSkill] No slot " + std::to_string(index) + " for " +
                              std::string(EnumName(skill)));
    } else if ((from >= 0 && Firing(*m, from)) || Firing(*m, index)) {
        world().log().Info("[UIEquipSkill] A running skill stays where it is");
    } else {
        // A move empties the old slot first: a skill in slot 0 chosen for slot 2 runs
        // UnEquipSkill(0), then EquipSkill(so, 2). Choosing the slot it is already in takes it out
        // and puts it back.
        if (from >= 0) m->UnEquipSkill(from);
        m->EquipSkill(so, index);
        KSManager* ks = ksManager();
        if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
            s->PlayEffect("Select1", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
    }
    SelectSkill(nullptr);
    SelectSlot(nullptr);
}
