#include "services/base_manager.h"

eng::Ref<KSManager>& BaseManager::KSMANAGER() {
    static eng::Ref<KSManager> slot;
    return slot;
}

void BaseManager::Log(eng::LogLevel level, std::string_view message) const {
    if (world().options().devBuild) world().log().Write(level, {}, message);
}
