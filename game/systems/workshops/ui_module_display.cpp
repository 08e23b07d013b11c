/*
 * Draws a module kind's icon and works out whether the kind is locked, unlocked or equipped. The
 * icon is redrawn only when the kind differs from the last one drawn. The status is recomputed
 * from the data manager and the modules manager in UpdateStatus, which Start, SetModuleManager and
 * the unlock, equip and unequip events call.
 */
#include "workshops/ui_module_display.h"

#include "core/data_manager.h"
#include "modules/modules_manager.h"
#include "modules/so_suit_module_data.h"
#include "scene/object.h"

void UIModuleDisplay::OnEnable() {
    UpdateIcon(_moduleType);
}

void UIModuleDisplay::SetModToDisplay(ModuleType type, bool updateIcon) {
    _moduleType = type;
    if (updateIcon) UpdateIcon(type);
}

void UIModuleDisplay::UpdateIcon(ModuleType type) {
    // An empty slot draws no icon (a blank image would be a white square).
    if (type == ModuleType::NONE)
        if (eng::Image* img = _imgIconBg.get()) img->setEnabled(false);
    // The hiding above comes before this test because modCurrentlyDisplayed starts as NONE: a
    // fresh empty display would return here with its blank image still on.
    if (type == modCurrentlyDisplayed) return;
    std::string icon;
    if (type != ModuleType::NONE) {
        SO_Module* so = SO_SuitModuleData::GetModuleSO(world(), type);
        // Returns without recording the kind, so a later call tries again.
        if (!so) return;
        icon = so->Icon();
    }
    if (eng::Image* img = _imgIconBg.get()) {
        img->sprite = icon;
        img->setEnabled(type != ModuleType::NONE);
    }
    modCurrentlyDisplayed = type;
}

void UIModuleDisplayStatus::Awake() {
    UIModuleDisplay::Awake();
    // With no image of its own to tint, the status colours the module icon.
    if (!imgIcon) imgIcon = _imgIconBg;
}

void UIModuleDisplayStatus::SetModuleManager(ModulesManager* m) {
    if (ModulesManager* old = _modulesManager.get()) {
        old->onEquipModule.RemoveListener(this);
        old->onUnequipModule.RemoveListener(this);
    }
    _modulesManager = eng::RefOf(m);
    if (!m) return;
    m->onEquipModule.AddListener([this](int, ModuleType) { UpdateStatus(); }, this);
    m->onUnequipModule.AddListener(
        [this](int, ModuleType t) {
            if (t == _moduleType) UpdateStatus();
        },
        this);
    UpdateStatus();
}

void UIModuleDisplayStatus::Start() {
    if (DataManager* d = dataManager()) {
        d->OnUnlockModule.AddListener(
            [this](ModuleType t) {
                if (t == _moduleType) UpdateStatus();
            },
            this);
        _saveData = eng::RefOf(d);
    }
    UpdateStatus();
}

void UIModuleDisplayStatus::OnDestroy() {
    UIModuleDisplay::OnDestroy();
    SetModuleManager(nullptr);
    if (DataManager* d = _saveData.get()) d->OnUnlockModule.RemoveListener(this);
}

bool UIModuleDisplayStatus::IsLocked() const {
    const DataManager* d = dataManager();
    // Without a data manager a kind counts as locked.
    return !d || !d->IsUnlockedModule(_moduleType);
}

bool UIModuleDisplayStatus::IsEquipped() const {
    const ModulesManager* m = _modulesManager.get();
    return m && m->IsEquiped(_moduleType);
}

void UIModuleDisplayStatus::UpdateStatus() {
    if (IsLocked())
        SetVisualLocked();
    else
        SetVisualUnlocked();
    // Must come last: it overwrites the status set above, so an unlocked kind that is equipped
    // ends as Equipped.
    SetVisualEquiped(IsEquipped());
}

void UIModuleDisplayStatus::SetVisualLocked() {
    if (eng::Image* img = imgIcon.get()) img->color = colorLocked;
    _status = ::Status::Locked;
}

void UIModuleDisplayStatus::SetVisualUnlocked() {
    if (eng::Image* img = imgIcon.get()) img->color = glm::vec4(1);
    _status = ::Status::Unlocked;
}

void UIModuleDisplayStatus::SetVisualEquiped(bool enable) {
    if (eng::Object* o = visualEquiped.get()) o->SetActive(enable);
    // False leaves the status alone; it is UpdateStatus that resets it to Locked or Unlocked
    // beforehand.
    if (enable) _status = ::Status::Equipped;
}
