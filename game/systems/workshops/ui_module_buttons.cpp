/*
 * Keeps a slot button in step with the modules manager and gives kind buttons their status and
 * selection effect. A slot subscribes in SetModulesManager, reads what is already equipped in
 * Start, and after that follows the events for its own index. A kind button passes its type to its
 * status display in Awake and reads the status back from there.
 */
#include "workshops/ui_module_buttons.h"

#include "modules/base_module.h"
#include "modules/modules_manager.h"
#include "scene/object.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

ModuleType UIBtnModuleManaged::Type() const {
    const UIModuleDisplay* d = modDisplayer.get();
    return d ? d->Type() : ModuleType::NONE;
}

void UIBtnModuleManaged::Awake() {
    UIBtnHandler::Awake();
    // Run through the setter again so that a manager set earlier is listened to; the setter
    // unhooks first, so the listeners are not doubled.
    if (::ModulesManager* m = _modulesManager.get()) SetModulesManager(m);
}

void UIBtnModuleManaged::SetModulesManager(::ModulesManager* m) {
    if (::ModulesManager* old = _modulesManager.get()) {
        old->onEquipModule.RemoveListener(this);
        old->onUnequipModule.RemoveListener(this);
    }
    _modulesManager = eng::RefOf(m);
    if (!m) return;
    m->onEquipModule.AddListener([this](int i, ModuleType t) { OnModuleEquiped(i, t); }, this);
    // Both events change what the slot holds, so they share one handler.
    m->onUnequipModule.AddListener([this](int i, ModuleType t) { OnModuleEquiped(i, t); }, this);
}

void UIBtnModuleManaged::Start() {
    // The events report only later changes, so a module equipped before this point is read here.
    RefreshSkillReference();
    if (BaseModule* b = _moduleReference.get())
        if (UIModuleDisplay* d = modDisplayer.get()) d->SetModToDisplay(b->Type, true);
}

void UIBtnModuleManaged::OnDestroy() {
    UIBtnHandler::OnDestroy();
    SetModulesManager(nullptr);
}

void UIBtnModuleManaged::RefreshSkillReference() {
    ::ModulesManager* m = _modulesManager.get();
    _moduleReference = eng::RefOf(m ? m->GetModule(skillIndex) : nullptr);
}

void UIBtnModuleManaged::OnModuleEquiped(int index, ModuleType type) {
    if (index != skillIndex) return;
    RefreshSkillReference();
    // After an unequip `type` is the kind that left: the slot keeps its icon
    // until the next equip.
    if (UIModuleDisplay* d = modDisplayer.get()) d->SetModToDisplay(type, true);
}

::Status UIBtnModuleToEquip::Status() const {
    const UIModuleDisplayStatus* d = moduleDisplayStatus.get();
    // No display means Locked, which the screen treats as not selectable.
    return d ? d->Status() : ::Status::Locked;
}

void UIBtnModuleToEquip::Awake() {
    UIBtnHandler::Awake();
    if (UIModuleDisplayStatus* d = moduleDisplayStatus.get()) d->SetModToDisplay(_type, true);
}

void UIBtnModuleToEquip::OnDestroy() {
    _scale.Kill();
    UIBtnHandler::OnDestroy();
}

void UIBtnModuleToEquip::Select() {
    eng::TweenSystem::Install(world());
    _scale.Kill();
    _scale = eng::DOScale(gameObject(), 1.1f, 0.2f);
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Select2", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
}

void UIBtnModuleToEquip::UnSelect() {
    eng::TweenSystem::Install(world());
    _scale.Kill();
    _scale = eng::DOScale(gameObject(), 1.f, 0.2f);
}
