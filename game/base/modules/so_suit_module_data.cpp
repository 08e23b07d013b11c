#include "modules/so_suit_module_data.h"

#include "core/ks_behaviour.h"
#include "resources/resources.h"
#include "scene/world.h"

std::shared_ptr<SO_SuitModuleData> SO_SuitModuleData::GetInstance(eng::World& world) {
    // Kept by the World once loaded: the same definitions (and levels) all run.
    if (auto r = world.GetShared<SO_SuitModuleData>()) return r;
    // A world that does not know the modules (a test of another part) has none.
    if (!world.types().Find(StaticType().name) || !world.resources().Exists("SO_SuitModuleData"))
        return nullptr;
    auto r = world.resources().Load<SO_SuitModuleData>("SO_SuitModuleData");
    if (!r) return nullptr;
    for (auto& [type, so] : r->modules)
        if (so) so->Bind(&world);
    world.Add<SO_SuitModuleData>(r);
    return r;
}

SO_Module* SO_SuitModuleData::GetModuleSO(eng::World& world, ModuleType type) {
    std::shared_ptr<SO_SuitModuleData> reg = GetInstance(world);
    if (reg) {
        auto it = reg->modules.find(type);
        if (it != reg->modules.end() && it->second) return it->second.get();
    }
    world.log().Warning("[SO_SuitModuleData] No definition for module " +
                        std::string(EnumName(type)));
    return nullptr;
}

void SO_SuitModuleData::LoadAllModules(DataManager& dataManager) {
    for (auto& [type, so] : modules)
        if (so) so->Load(dataManager);
}

void SO_SuitModuleData::SaveAllModules(DataManager& dataManager) {
    for (auto& [type, so] : modules)
        if (so) so->Save(dataManager);
}
