/*
 * Writes the level of each registered module kind at the top of the dump, then the equipped slots
 * and the shield under "player".
 */
#include "state_dump_modules.h"

#include "modules/base_module.h"
#include "modules/module_shield.h"
#include "modules/modules_manager.h"
#include "modules/so_suit_module_data.h"
#include "player/player_tps.h"
#include "scene/world.h"

// Call this after "player" has been filled in: the slots are added inside that object. Without a
// player object only "moduleLevels" is written.
void AddModulesToStateDump(eng::World& world, nlohmann::json& dump) {
    using nlohmann::json;
    json levels = nullptr;
    if (auto reg = SO_SuitModuleData::GetInstance(world)) {
        levels = json::object();
        for (auto& [kind, so] : reg->modules)
            if (so) levels[std::string(EnumName(kind))] = so->Level();
    }
    dump["moduleLevels"] = levels;

    json& player = dump["player"];
    if (!player.is_object()) return;
    PlayerTPS* p = KSBehaviour::player(world);
    ModulesManager* m = p ? p->modulesManager() : nullptr;
    json slots = nullptr;
    json shield = nullptr;
    if (m) {
        slots = json::array();
        const ModulesManager::ModuleManagerSave save = m->GetSave();
        for (int i = 0; i < m->NbSlots(); ++i) {
            // Without a saved list each slot counts as NONE; the slot still gets an entry, so the
            // array length stays equal to NbSlots().
            const ModuleType kind =
                save.modEquiped ? (*save.modEquiped)[size_t(i)] : ModuleType::NONE;
            BaseModule* mod = m->FindEquipped(kind);
            slots.push_back({{"kind", std::string(EnumName(kind))},
                             {"level", mod ? json(mod->Level()) : json(nullptr)}});
        }
        // The cast gives null when no shield is equipped, which leaves "shield" null.
        if (auto* s = dynamic_cast<Module_Shield*>(m->FindEquipped(ModuleType::Shield)))
            shield = {{"charged", s->IsCharged()},
                      {"active", s->IsActive()},
                      {"charge", s->ChargeFraction()},
                      {"duration", s->Duration()}};
    }
    player["modules"] = slots;
    player["shield"] = shield;
}
