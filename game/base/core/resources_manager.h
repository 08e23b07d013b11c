// ResourcesManager: chooses and loads the map of the present level.
#pragma once

#include <memory>

#include "core/a_resources_manager.h"
#include "core/execution_order.h"

class ResourcesManager : public AResourcesManager {
    ENG_TYPE(ResourcesManager, AResourcesManager)
  public:
    static constexpr const char* PATH_MAP = "Maps/";
    int executionOrder() const override { return ExecutionOrder::kEarly; }

    // How many of the first maps are never drawn at random.
    int ignoreFirstMapRandom = 0;
    // Map0 .. Map(numberMaps-1); counted from the content when not set.
    int numberMaps = 0;
    // The map template chosen for the present level, kept until cleared.
    std::shared_ptr<eng::Object> mapLast;
    // The trail cloned onto flying armor pieces.
    std::shared_ptr<eng::Object> fireTrailArmorPart;

    void Awake() override;
    std::shared_ptr<eng::Object> GetMap();
    // The next map build plays the map of `level` instead of the stored
    // level's, once (a map chosen again from the map selection); the stored
    // level stays as it is.
    void ChooseMapOnce(int level);
    // The level whose map the last build chose (0 before any).
    int mapLastLevel() const { return _mapLastLevel; }
    std::shared_ptr<eng::Object> _GetMap(int num);

    static void Reflect(eng::Fields<ResourcesManager>& f) {
        f("ignoreFirstMapRandom", &ResourcesManager::ignoreFirstMapRandom)(
            "numberMaps", &ResourcesManager::numberMaps)("fireTrailArmorPart",
                                                         &ResourcesManager::fireTrailArmorPart);
    }

  private:
    int _chosenLevel = 0;
    int _mapLastLevel = 0;
};
