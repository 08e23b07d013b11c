/*
 * Carries level changes to a mounted module: the world's upgrade event reaches OnAddLevel, which
 * ignores other kinds, and SetLevel then has the subclass recompute its value. Initialize
 * recomputes too, from the level held at that moment.
 */
#include "modules/base_module.h"

#include "modules/so_suit_module_data.h"
#include "player/player_tps.h"

void BaseModule::Awake() {
    KSBehaviour::Awake();
    _levelListener = SO_Module::OnAnyAddLevel(world()).AddListener(
        [this](ModuleType type, int level) { OnAddLevel(type, level); }, this);
}

void BaseModule::OnDestroy() {
    KSBehaviour::OnDestroy();
    SO_Module::OnAnyAddLevel(world()).RemoveListener(_levelListener);
}

void BaseModule::Initialize(PlayerTPS* owner) {
    _owner = eng::RefOf(owner);
    UpdateLevelVariables();
}

void BaseModule::SetLevel(int newlevel) {
    _level = newlevel;
    UpdateLevelVariables();
}

void BaseModule::OnAddLevel(ModuleType type, int newLevel) {
    if (type == Type) SetLevel(newLevel);
}

// The level is written to the shared template itself, not to a clone.
BaseModule* GetModuleTemplate(eng::World& world, ModuleType type) {
    SO_Module* so = SO_SuitModuleData::GetModuleSO(world, type);
    if (!so || !so->moduleTemplate) return nullptr;
    BaseModule* m = so->moduleTemplate->GetComponent<BaseModule>();
    if (m) m->SetLevel(so->Level());
    return m;
}
