#include "core/resources_manager.h"

#include "core/data_manager.h"

void ResourcesManager::Awake() {
    AResourcesManager::Awake();
    setResourcesManager(this);
    if (numberMaps <= 0) {
        while (
            world().resources().Exists(std::string(PATH_MAP) + "Map" + std::to_string(numberMaps)))
            ++numberMaps;
        if (numberMaps <= 0) {
            world().log().Error("[ResourcesManager] no map found under " + std::string(PATH_MAP));
            numberMaps = 1;
        }
    }
}

std::shared_ptr<eng::Object> ResourcesManager::GetMap() {
    if (mapLast) return mapLast;
    int n = (dataManager() ? dataManager()->GetLevel() : 1) - 1;
    if (n >= numberMaps) n = world().RandomRange(ignoreFirstMapRandom, numberMaps);
    mapLast = _GetMap(n);
    return mapLast;
}

std::shared_ptr<eng::Object> ResourcesManager::_GetMap(int num) {
    int idx = numberMaps > 0 ? ((num % numberMaps) + numberMaps) % numberMaps : 0;
    return Load<eng::Object>(std::string(PATH_MAP) + "Map" + std::to_string(idx));
}
