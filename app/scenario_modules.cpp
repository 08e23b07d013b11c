/*
 * Parses module lines and carries them out on the player's module slots or, for upgrade, on the
 * module's definition. Parsing checks what the text alone can show; whether the slot exists or the
 * module can go in is known only when the line is applied, and a refusal there is just a warning.
 */
#include "scenario_modules.h"

#include <charconv>

#include "modules/modules_manager.h"
#include "modules/so_suit_module_data.h"
#include "player/player_tps.h"
#include "scene/world.h"

namespace {
bool KindOf(const std::string& name, ModuleType& out) {
    return eng::EnumFromName(name, out) && out != ModuleType::NONE;
}

// The whole word has to be a number from 0 up: 2x stops before the end and -1 is below 0, so
// neither passes.
bool SlotOf(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

const char* kUsage =
    "expected 'module equip KIND [SLOT]', 'module unequip SLOT' or 'module upgrade KIND' with "
    "KIND one of Turret Shield NutMultiplier ShockWave Regen";
}  // namespace

bool ParseModuleLine(std::istringstream& in, ScriptCommand& c, std::string* why) {
    c.kind = ScriptCommand::Kind::Module;
    // -1 stands for no slot given; SlotOf refuses negatives, so a script cannot write it.
    c.id = -1;
    ModuleType kind = ModuleType::NONE;
    std::string slot;
    bool ok = false;
    if (!(in >> c.action)) {
        ok = false;
    } else if (c.action == "equip") {
        // A missing slot is fine and a bad one is not: equip Turret keeps -1, equip Turret 2 sets
        // 2, equip Turret x fails.
        ok = (in >> c.name) && KindOf(c.name, kind) && (!(in >> slot) || SlotOf(slot, c.id));
    } else if (c.action == "unequip") {
        ok = (in >> slot) && SlotOf(slot, c.id);
    } else if (c.action == "upgrade") {
        ok = (in >> c.name) && KindOf(c.name, kind);
    }
    if (!ok) *why = kUsage;
    return ok;
}

void ApplyModuleCommand(eng::World& world, const ScriptCommand& c) {
    const std::string where = "script line " + std::to_string(c.line) + ": ";
    ModuleType kind = ModuleType::NONE;
    if (!c.name.empty()) eng::EnumFromName(c.name, kind);
    // Handled before the player is looked up, so an upgrade needs no player in the world.
    if (c.action == "upgrade") {
        if (SO_Module* so = SO_SuitModuleData::GetModuleSO(world, kind))
            so->AddLevel(1);
        else
            world.log().Warning(where + "no definition of the module " + c.name);
        return;
    }
    PlayerTPS* p = KSBehaviour::player(world);
    ModulesManager* m = p ? p->modulesManager() : nullptr;
    if (!m) {
        world.log().Warning(where + "no player with module slots");
        return;
    }
    if (c.id >= m->NbSlots()) {
        world.log().Warning(where + "the player has no module slot " + std::to_string(c.id));
        return;
    }
    bool done = false;
    if (c.action == "unequip")
        done = m->Unequip(c.id);
    else
        done = c.id < 0 ? m->Equip(kind) : m->Equip(kind, c.id);
    if (!done) world.log().Warning(where + "module " + c.action + " refused");
}
