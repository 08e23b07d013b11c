/*
 * Gives each kind of shop item its own answer to two questions: whether it is already owned, and
 * what buying it hands over. Modules and skills go through the data manager, while the two special
 * shots ask the player object. When the manager or player is absent, an item counts as not owned
 * and that part of the delivery is skipped.
 */
#include "workshops/shop_item_kinds.h"

#include "core/data_manager.h"
#include "modules/modules_manager.h"
#include "player/player_tps.h"

bool UIShopItem_Module::OwnedInSave() const {
    const DataManager* dm = dataManager();
    return dm && dm->IsUnlockedModule(_type);
}

void UIShopItem_Module::Deliver() {
    if (DataManager* dm = dataManager()) dm->UnlockModule(_type);
    PlayerTPS* p = player();
    // The unlock above does not depend on the player. Without one, the module is unlocked but not
    // equipped, and one already equipped is not equipped twice.
    ModulesManager* m = p ? p->modulesManager() : nullptr;
    if (m && !m->IsEquiped(_type)) m->Equip(_type);
}

bool UIShopItem_DoublePurple::OwnedInSave() const {
    const PlayerTPS* p = player();
    return p && p->IsUnlocked_DoublePurple();
}

void UIShopItem_DoublePurple::Deliver() {
    if (PlayerTPS* p = player()) p->Unlock_DoublePurple();
}

bool UIShopItem_Monumental::OwnedInSave() const {
    const PlayerTPS* p = player();
    return p && p->IsUnlocked_MonumentalShot();
}

void UIShopItem_Monumental::Deliver() {
    if (PlayerTPS* p = player()) p->Unlock_MonumentalShot();
}

ESkill UIShopSkill::SkillEnum() const {
    // NONE stands for an entry without a definition; OwnedInSave and Deliver both refuse it, so
    // such an entry is never owned and unlocks nothing.
    return skillData ? skillData->skillEnum : ESkill::NONE;
}

void UIShopSkill::UpdateVisualFromScriptable() {
    if (!skillData) return;
    _desc = skillData->Desc();
    _icon = skillData->Icon();
    UpdateUI();
}

void UIShopSkill::Awake() {
    // Only the fields are filled here, with no UpdateUI call, because the base Awake that follows
    // shows them.
    if (skillData) {
        _desc = skillData->Desc();
        _icon = skillData->Icon();
    }
    UIShopItem::Awake();
}

void UIShopSkill::UpdateIsOwned() {
    // Works one way: it can mark the entry as owned but does not clear the mark.
    if (OwnedInSave()) SetIsOwned(true);
}

bool UIShopSkill::OwnedInSave() const {
    const DataManager* dm = dataManager();
    return dm && SkillEnum() != ESkill::NONE && dm->IsUnlockSkill(SkillEnum());
}

void UIShopSkill::Deliver() {
    if (DataManager* dm = dataManager(); dm && SkillEnum() != ESkill::NONE)
        dm->UnlockSkill(SkillEnum());
}
