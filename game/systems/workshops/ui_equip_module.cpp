/*
 * Pairs a module kind with a slot and equips the one into the other. Awake hands the player's
 * modules manager to the buttons found under the two folders and listens to them. A click stores
 * its choice through SelectSkill or SelectSlot and then calls TryApplyChoice, which does nothing
 * until both references are set. OnDestroy takes the listeners off again and stops the slot's
 * tween.
 */
#include "workshops/ui_equip_module.h"

#include "modules/modules_manager.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

std::vector<UIBtnModuleToEquip*> UIEquipModule::KindButtons() const {
    eng::Object* f = folderModuleToEquip.get();
    return f ? f->GetComponentsInChildren<UIBtnModuleToEquip>(true)
             : std::vector<UIBtnModuleToEquip*>{};
}

std::vector<UIBtnModuleManaged*> UIEquipModule::SlotButtons() const {
    eng::Object* f = folderModuleSlots.get();
    return f ? f->GetComponentsInChildren<UIBtnModuleManaged>(true)
             : std::vector<UIBtnModuleManaged*>{};
}

void UIEquipModule::Awake() {
    PopupScreen::Awake();
    if (eng::Button* b = btClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        // Kept apart from btClose so that OnDestroy unhooks the button that was wired, even if
        // btClose is reassigned.
        _wiredClose = btClose;
    }
    // The screen and the player are separate content: bind to the player's slots.
    PlayerTPS* p = player();
    ModulesManager* m = p ? p->modulesManager() : nullptr;
    for (UIBtnModuleManaged* s : SlotButtons()) {
        // A slot that already has a manager keeps it.
        if (m && !s->ModulesManager()) s->SetModulesManager(m);
        s->OnBtnReleaseEvent.AddListener([this, s] { BtnModuleSlotClicked(*s); }, this);
    }
    for (UIBtnModuleToEquip* b : KindButtons()) {
        if (UIModuleDisplayStatus* d = b->moduleDisplayStatus.get()) d->SetModuleManager(m);
        b->OnBtnClickEvent.AddListener([this, b] { BtnToEquipClicked(*b); }, this);
    }
}

void UIEquipModule::OnDestroy() {
    PopupScreen::OnDestroy();
    if (eng::Button* b = _wiredClose.get()) b->onClick.RemoveListener(this);
    _slotScale.Kill();
    for (UIBtnModuleManaged* s : SlotButtons()) s->OnBtnReleaseEvent.RemoveListener(this);
    for (UIBtnModuleToEquip* b : KindButtons()) b->OnBtnClickEvent.RemoveListener(this);
}

void UIEquipModule::ShowInfos(ModuleType type) {
    if (UIModuleInfos* i = _uiModInfos.get()) {
        i->SetType(type);
        i->UpdateUI();
    }
}

void UIEquipModule::BtnToEquipClicked(UIBtnModuleToEquip& btn) {
    // A locked kind cannot be chosen: the click clears the earlier kind, while a chosen slot stays
    // chosen.
    if (btn.Status() == ::Status::Locked) {
        SelectSkill(nullptr);
        return;
    }
    SelectSkill(&btn);
    TryApplyChoice();
}

void UIEquipModule::BtnModuleSlotClicked(UIBtnModuleManaged& slot) {
    SelectSlot(&slot);
    TryApplyChoice();
}

void UIEquipModule::SelectSkill(UIBtnModuleToEquip* btn) {
    if (UIBtnModuleToEquip* old = selectedModule.get()) old->UnSelect();
    selectedModule = eng::RefOf(btn);
    if (btn) btn->Select();
    ShowInfos(btn ? btn->Type() : ModuleType::NONE);
}

void UIEquipModule::SelectSlot(UIBtnModuleManaged* slot) {
    eng::TweenSystem::Install(world());
    // The tween goes first, or it could keep writing the old slot's scale after the reset to 1
    // below.
    _slotScale.Kill();
    if (UIBtnModuleManaged* old = selectedSlot.get()) old->transform().setLocalScale(glm::vec3(1));
    selectedSlot = eng::RefOf(slot);
    if (!slot) return;
    _slotScale = eng::DOScale(slot->gameObject(), 1.1f, 0.2f);
    ShowInfos(slot->Type());
}

void UIEquipModule::TryApplyChoice() {
    UIBtnModuleToEquip* btn = selectedModule.get();
    UIBtnModuleManaged* slot = selectedSlot.get();
    if (!btn || !slot) return;
    ModulesManager* m = slot->ModulesManager();
    const ModuleType kind = btn->Type();
    // A kind that is already equipped is not equipped again; the slot choice is dropped and the
    // kind stays selected.
    if (m && !m->IsEquiped(kind)) {
        // An occupied slot is emptied first: with a module in slot 1, choosing another kind runs
        // Unequip(1) and then Equip(kind, 1).
        if (m->GetModule(slot->Index())) m->Unequip(slot->Index());
        m->Equip(kind, slot->Index());
        KSManager* ks = ksManager();
        if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
            s->PlayEffect("Select1", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
        SelectSkill(nullptr);
    }
    SelectSlot(nullptr);
}
