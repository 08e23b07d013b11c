// SO_SuitModuleData: the registry of module definitions by kind, loaded from
// the resource "SO_SuitModuleData" on first use and kept for the run.
#pragma once

#include <memory>

#include "core/engine_serialized_dictionary.h"
#include "modules/module_type.h"
#include "modules/so_module.h"
#include "resources/asset.h"
#include "scene/ref_fields.h"

namespace eng {
class World;
}
class DataManager;

class SO_SuitModuleData : public eng::Asset {
    ENG_TYPE(SO_SuitModuleData, eng::Asset)
  public:
    // In content: {"keyData": ["Turret", ...], "valueData": ["Modules/Turret", ...]}.
    EngineSerializedDictionary<ModuleType, std::shared_ptr<SO_Module>> modules;

    // The registry of `world` (none when the content has no such resource).
    static std::shared_ptr<SO_SuitModuleData> GetInstance(eng::World& world);
    // The definition of a kind, or none (with a warning naming the kind).
    static SO_Module* GetModuleSO(eng::World& world, ModuleType type);

    // Load or Save every definition present, skipping empty entries.
    void LoadAllModules(DataManager& dataManager);
    void SaveAllModules(DataManager& dataManager);

    static void Reflect(eng::Fields<SO_SuitModuleData>& f) {
        f("modules", &SO_SuitModuleData::modules);
    }
};
