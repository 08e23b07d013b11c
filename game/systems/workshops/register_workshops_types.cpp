/*
 * Adds the workshops' component types to the registry passed in, with one Register call per
 * concrete type. The list is kept by hand, so a new kind of shop item or screen needs its own
 * line. The shared base UIShopItem is not registered here, only the kinds derived from it.
 */
#include "workshops/register_workshops_types.h"

#include "reflect/reflect.h"
#include "workshops/shop_item_kinds.h"
#include "workshops/ui_equip_armor_suit.h"
#include "workshops/ui_equip_module.h"
#include "workshops/ui_equip_skill.h"
#include "workshops/workshop_zones.h"

void RegisterWorkshopsTypes(eng::TypeRegistry& types) {
    types.Register<UIShopItem_Module>();
    types.Register<UIShopItem_DoublePurple>();
    types.Register<UIShopItem_Monumental>();
    types.Register<UIShopSkill>();
    types.Register<UIBtnSkillToEquip>();
    types.Register<UIEquipSkill>();
    types.Register<UIModuleDisplay>();
    types.Register<UIModuleDisplayStatus>();
    types.Register<UIBtnModuleManaged>();
    types.Register<UIBtnModuleToEquip>();
    types.Register<UIModuleInfos>();
    types.Register<UIEquipModule>();
    types.Register<BSlotEquipArmor>();
    types.Register<UIEquipArmorSuit>();
    types.Register<WorkShop_Shop>();
    types.Register<WorkShop_Skill>();
    types.Register<WorkShop_Modules>();
    types.Register<Workshop_Armor>();
}
