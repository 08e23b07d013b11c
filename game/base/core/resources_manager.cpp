/*
 * Settles how many maps exist, then picks one per level and holds it in mapLast, so repeated
 * GetMap calls return the same object until it is reset. Awake has to run first, because both the
 * random draw and the index wrap use numberMaps.
 */
#include "core/resources_manager.h"

#include "core/data_manager.h"

void ResourcesManager::Awake() {
    AResourcesManager::Awake();
    setResourcesManager(this);
    if (numberMaps <= 0) {
        // Stops at the first gap: Map0, Map1 and Map3 count as 2.
        while (
            world().resources().Exists(std::string(PATH_MAP) + "Map" + std::to_string(numberMaps)))
            ++numberMaps;
        if (numberMaps <= 0) {
            world().log().Error("[ResourcesManager] no map found under " + std::string(PATH_MAP));
            numberMaps = 1;
        }
    }
}

void ResourcesManager::ChooseMapOnce(int level) {
    if (level < 1) return;
    _chosenLevel = level;
    mapLast.reset();
}

std::shared_ptr<eng::Object> ResourcesManager::GetMap() {
    if (_chosenLevel > 0) {
        _mapLastLevel = _chosenLevel;
        _chosenLevel = 0;
        mapLast = _GetMap(_mapLastLevel - 1);
        return mapLast;
    }
    if (mapLast) return mapLast;
    _mapLastLevel = dataManager() ? dataManager()->GetLevel() : 1;
    int n = _mapLastLevel - 1;
    if (n >= numberMaps) n = world().RandomRange(ignoreFirstMapRandom, numberMaps);
    mapLast = _GetMap(n);
    return mapLast;
}

std::shared_ptr<eng::Object> ResourcesManager::_GetMap(int num) {
    // Wraps negatives too: with 5 maps, level 0 gives num -1 and index 4.
    int idx = numberMaps > 0 ? ((num % numberMaps) + numberMaps) % numberMaps : 0;
    return Load<eng::Object>(std::string(PATH_MAP) + "Map" + std::to_string(idx));
}
