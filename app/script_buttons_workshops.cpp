/*
 * Resolves a script's button name to a button of the shop or of the skill, module and armor
 * screens and presses it. Fixed names are compared first, then prefixes, whose remainder names the
 * item, skill, kind or slot. Buttons that act on press and release go through Hold, plain ones
 * through Click. Both return true even when the button cannot be pressed, since true means the
 * name was recognised.
 */
#include "script_buttons_workshops.h"

#include <charconv>

#include "camera/controls/button_event_handler.h"
#include "core/script_button_press.h"
#include "economy/ui_shop.h"
#include "economy/ui_shop_item.h"
#include "scene/object.h"
#include "scene/world.h"
#include "ui/button.h"
#include "workshops/ui_equip_armor_suit.h"
#include "workshops/ui_equip_module.h"
#include "workshops/ui_equip_skill.h"

namespace {
// These screens say "not on screen" for a hidden button too.
constexpr ScriptPressLog kLog{"[Script]", "not on screen"};

// The prefix alone does not match, and rest is written only on a match: buySkillLaser with buy
// gives SkillLaser.
bool Starts(const std::string& s, const char* prefix, std::string& rest) {
    const std::string p(prefix);
    if (s.rfind(p, 0) != 0 || s.size() == p.size()) return false;
    rest = s.substr(p.size());
    return true;
}

bool Index(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// A button that acts on press and release (the workshops' skill, module and
// slot buttons), held and let go as a finger does.
bool Hold(eng::World& world, ButtonEventHandler* h, const std::string& name,
          const std::string& action) {
    if (!ScriptButtonOnScreen(world, h, name, kLog)) return true;
    // down only presses and up only releases, so a hold can span frames; any other action, such as
    // click, does both at once in this order.
    if (action != "up") h->Press(PressSource::Script);
    if (action != "down") h->Release(PressSource::Script);
    return true;
}

bool Click(eng::World& world, eng::Button* b, const std::string& name, const std::string& action) {
    PressScriptButton(world, b, name, ScriptButtonAction(action), kLog);
    return true;
}

template <class T>
T* Screen(eng::World& world) {
    return world.FindObjectOfType<T>(true);
}
}  // namespace

bool PressWorkshopButton(eng::World& world, const std::string& name, const std::string& action) {
    std::string rest;
    int i = 0;
    // The fixed names come before the prefixes: skillsclose would otherwise be read as the skill
    // sclose, and modupgrade as the module kind upgrade. With the screen missing they pass null to
    // Click and still return true, while the prefix names below return false.
    if (name == "shopclose") {
        UIShop* s = UIShop::Find(world);
        return Click(world, s ? s->btClose.get() : nullptr, name, action);
    }
    if (name == "skillsclose") {
        auto* s = Screen<UIEquipSkill>(world);
        return Click(world, s ? s->btClose.get() : nullptr, name, action);
    }
    if (name == "modulesclose") {
        auto* s = Screen<UIEquipModule>(world);
        return Click(world, s ? s->btClose.get() : nullptr, name, action);
    }
    if (name == "armorclose") {
        auto* s = Screen<UIEquipArmorSuit>(world);
        return Click(world, s ? s->_bClose.get() : nullptr, name, action);
    }
    if (name == "modupgrade") {
        auto* s = Screen<UIEquipModule>(world);
        UIModuleInfos* infos = s ? s->_uiModInfos.get() : nullptr;
        UIBtnBuy* buy = infos ? infos->btn_Buy.get() : nullptr;
        return Click(world, buy ? buy->_btn.get() : nullptr, name, action);
    }
    if (Starts(name, "buy", rest)) {
        UIShop* shop = UIShop::Find(world);
        if (!shop) return false;
        // Items are told apart by the exact name of their scene object, and the first match is
        // pressed.
        for (UIShopItem* item : shop->Items())
            if (item->gameObject().name() == rest) {
                UIBtnBuy* buy = item->_btnBuy.get();
                return Click(world, buy ? buy->_btn.get() : nullptr, name, action);
            }
        return false;
    }
    // Tested before skill, which is a prefix of it too: skillslot1 would otherwise look for a
    // skill named slot1. Without a number after it, the name does fall through to that branch.
    if (Starts(name, "skillslot", rest) && Index(rest, i)) {
        auto* s = Screen<UIEquipSkill>(world);
        if (!s) return false;
        for (UIBtnSkillManaged* b : s->SlotButtons())
            if (b->Index() == i) return Hold(world, b->ButtonEventHandler(), name, action);
        return false;
    }
    if (Starts(name, "skill", rest)) {
        auto* s = Screen<UIEquipSkill>(world);
        if (!s) return false;
        // The rest has to equal the enum name, case included: skillLaser looks for Laser.
        for (UIBtnSkillToEquip* b : s->SkillButtons())
            if (EnumName(b->SkillEnum()) == rest)
                return Hold(world, b->ButtonEventHandler(), name, action);
        return false;
    }
    // Before mod for the same reason as skillslot before skill.
    if (Starts(name, "modslot", rest) && Index(rest, i)) {
        auto* s = Screen<UIEquipModule>(world);
        if (!s) return false;
        for (UIBtnModuleManaged* b : s->SlotButtons())
            if (b->Index() == i) return Hold(world, b->ButtonEventHandler(), name, action);
        return false;
    }
    if (Starts(name, "mod", rest)) {
        auto* s = Screen<UIEquipModule>(world);
        if (!s) return false;
        for (UIBtnModuleToEquip* b : s->KindButtons())
            if (EnumName(b->Type()) == rest)
                return Hold(world, b->ButtonEventHandler(), name, action);
        return false;
    }
    if (Starts(name, "armor", rest)) {
        auto* s = Screen<UIEquipArmorSuit>(world);
        if (!s) return false;
        // Armor slots are matched by object name like shop items, and get a plain click rather
        // than a hold.
        for (BSlotEquipArmor* slot : s->Slots())
            if (slot->gameObject().name() == rest)
                return Click(world, slot->_bSlot.get(), name, action);
        return false;
    }
    return false;
}
