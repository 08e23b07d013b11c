/*
 * Looks the facade up through the world on each call, and drops log messages outside developer
 * builds.
 */
#include "services/base_manager.h"

#include "services/ks_manager.h"

eng::Ref<KSManager> BaseManager::KSMANAGER() const {
    return eng::RefOf(KSManager::instance(world()));
}

void BaseManager::Log(eng::LogLevel level, std::string_view message) const {
    if (world().options().devBuild) world().log().Write(level, {}, message);
}
