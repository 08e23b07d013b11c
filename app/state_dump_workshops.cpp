// The "workshops" section: the workshop screen on show, the shop's items,
// the module panel, the armor slots, and what the player owns.
#include <string>

#include "armor/armor_suit_handler.h"
#include "core/data_manager.h"
#include "core/modal_screens.h"
#include "economy/ui_shop.h"
#include "economy/ui_shop_item.h"
#include "modules/so_module.h"
#include "modules/so_suit_module_data.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "scene/world.h"
#include "skills/e_skill.h"
#include "state_dump.h"
#include "workshops/ui_equip_armor_suit.h"
#include "workshops/ui_equip_module.h"
#include "workshops/ui_equip_skill.h"

namespace {
using nlohmann::json;

// Names the screen on show by its dynamic type. Without the ModalScreens service `s` is null, and
// a dynamic_cast of null gives null, so that case ends in the same null as an unlisted screen.
json OpenWorkshop(eng::World& world) {
    ModalScreens* line = world.Get<ModalScreens>();
    ModalScreen* s = line ? line->shown() : nullptr;
    if (dynamic_cast<UIShop*>(s)) return "shop";
    if (dynamic_cast<UIEquipSkill*>(s)) return "skills";
    if (dynamic_cast<UIEquipModule*>(s)) return "modules";
    if (dynamic_cast<UIEquipArmorSuit*>(s)) return "armor";
    return nullptr;
}

json ShopItems(eng::World& world) {
    UIShop* shop = UIShop::Find(world);
    if (!shop) return nullptr;
    // Starting from an empty array keeps a shop without items, [], distinct from no shop at all,
    // null.
    json items = json::array();
    for (UIShopItem* item : shop->Items()) {
        // An item may lack the buy control or its button; "buyable" is then null, not false, which
        // means a button that is there but not interactable.
        UIBtnBuy* buy = item->_btnBuy.get();
        eng::Button* b = buy ? buy->_btn.get() : nullptr;
        items.push_back({{"name", item->gameObject().name()},
                         {"price", item->Price()},
                         {"icon", item->_icon},
                         {"owned", item->IsOwned()},
                         {"buyable", b ? json(b->interactable) : json(nullptr)}});
    }
    return items;
}

json ModulePanel(eng::World& world) {
    auto* screen = world.FindObjectOfType<UIEquipModule>(true);
    UIModuleInfos* infos = screen ? screen->_uiModInfos.get() : nullptr;
    if (!infos) return nullptr;
    SO_Module* so = infos->modInfos();
    eng::Text* level = infos->tx_Level.get();
    eng::Object* upgrade = infos->upgradeSection.get();
    UIBtnBuy* buy = infos->btn_Buy.get();
    // With no module selected, the level, upgrade and price are null even if their widgets exist;
    // "pending" is reported either way. Both arms of each choice are wrapped in json because the
    // ?: operator needs one common type.
    return {{"selected", so ? json(std::string(EnumName(so->moduleEnum))) : json(nullptr)},
            {"level", so && level ? json(level->text) : json(nullptr)},
            {"upgradeShown", so && upgrade ? json(upgrade->activeSelf()) : json(nullptr)},
            {"price", so && buy ? json(buy->Price()) : json(nullptr)},
            {"pending", infos->IsUpgradePending()}};
}

json ArmorSlots(eng::World& world) {
    auto* screen = world.FindObjectOfType<UIEquipArmorSuit>(true);
    if (!screen) return nullptr;
    json slots = json::array();
    for (BSlotEquipArmor* s : screen->Slots())
        slots.push_back({{"name", s->gameObject().name()},
                         {"unlocked", s->IsUnlocked()},
                         {"selected", s->IsSelected()}});
    return slots;
}

json Owned(eng::World& world) {
    DataManager* dm = KSBehaviour::dataManager(world);
    if (!dm) return nullptr;
    json skills = json::array();
    // Index 0 is skipped and so never listed. The index doubles as the ESkill value, so
    // kESkillNames has to stay in enum order.
    for (size_t i = 1; i < kESkillNames.size(); ++i)
        if (dm->IsUnlockSkill(ESkill(i))) skills.push_back(std::string(kESkillNames[i]));
    // Maps module name to level. Locked kinds and null entries are left out, and a missing
    // registry leaves {}.
    json modules = json::object();
    if (auto reg = SO_SuitModuleData::GetInstance(world))
        for (auto& [kind, so] : reg->modules)
            if (so && dm->IsUnlockedModule(kind))
                modules[std::string(EnumName(kind))] = so->Level();
    json suits = json::array();
    // A suit counts as owned when the flag under ARMOR_KEY plus its enum name reads true, with
    // false as the fallback. A new suit type has to be added to this list to appear.
    for (ArmorSuitType t : {ArmorSuitType::Attack, ArmorSuitType::Fly, ArmorSuitType::Vitality})
        if (dm->GetBool(ArmorSuitData::ARMOR_KEY + std::string(EnumName(t)), false))
            suits.push_back(std::string(EnumName(t)));
    PlayerTPS* p = KSBehaviour::player(world);
    // Only the last two values need the player; without one they are null and the lists still
    // stand.
    return {{"skills", skills},
            {"modules", modules},
            {"suits", suits},
            {"doublePurple", p ? json(p->IsUnlocked_DoublePurple()) : json(nullptr)},
            {"monumental", p ? json(p->IsUnlocked_MonumentalShot()) : json(nullptr)}};
}

json Stats(eng::World& world) {
    PlayerTPS* p = KSBehaviour::player(world);
    if (!p) return nullptr;
    return {{"attack", p->playerStats.attackMultiplier.Value()},
            {"flySpeed", p->playerStats.flySpeedMultiplier.Value()},
            {"health", p->playerStats.healthMultiplier.Value()}};
}
}  // namespace

// The helpers return null separately when their object is missing, so one absent screen does not
// blank the other entries. An earlier "workshops" value in the dump is replaced.
void AddWorkshopsDump(eng::World& world, json& dump) {
    dump["workshops"] = {{"open", OpenWorkshop(world)},
                         {"shop", ShopItems(world)},
                         {"modulePanel", ModulePanel(world)},
                         {"armorSlots", ArmorSlots(world)},
                         {"owned", Owned(world)},
                         {"stats", Stats(world)}};
}
