/*
 * Looks up the screen for each workshop trigger in the world at every call instead of keeping a
 * pointer, so the answer follows the screen that exists at that moment.
 */
#include "workshops/workshop_zones.h"

#include "economy/ui_shop.h"
#include "scene/world.h"
#include "workshops/ui_equip_armor_suit.h"
#include "workshops/ui_equip_module.h"
#include "workshops/ui_equip_skill.h"

ModalScreen* WorkShop_Shop::Screen() const {
    return UIShop::Find(world());
}

ModalScreen* WorkShop_Skill::Screen() const {
    return world().FindObjectOfType<UIEquipSkill>(true);
}

ModalScreen* WorkShop_Modules::Screen() const {
    return world().FindObjectOfType<UIEquipModule>(true);
}

ModalScreen* Workshop_Armor::Screen() const {
    return world().FindObjectOfType<UIEquipArmorSuit>(true);
}
