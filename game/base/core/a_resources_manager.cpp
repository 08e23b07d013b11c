/*
 * Runs the deferred unload, once however many requests came before the Update, and filters the
 * loading log.
 */
#include "core/a_resources_manager.h"

#include "services/ks_manager.h"

void AResourcesManager::Update() {
    if (!_needUnload) return;
    _needUnload = false;
    world().resources().UnloadUnusedAssets();
}

void AResourcesManager::DebugLog(const std::string& message) {
    KSManager* ks = ksManager();
    // Tests the lowest bit: activeLogs 3 logs, 2 does not.
    if (!ks || !ks->ksConfig || !(ks->ksConfig->activeLogs & 1)) return;
    world().log().Info("[GameUtils - Ressource Loader] " + message);
}
