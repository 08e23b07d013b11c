#include "services/setting_manager.h"

#include "services/ks_manager.h"

void SettingManager::Awake() {
    if (KSManager* ks = KSMANAGER().get()) ks->settingManager = eng::RefOf(this);
}

void SettingManager::Show() {
    DebugLog("[SettingManager] Show");
}
