/*
 * Reaches the suit component through the template and keeps the unlock flag in the save data. Both
 * flag methods build their key from armorType, so two assets of the same kind share one flag.
 */
#include "armor/armor_suit_data.h"

#include "armor/armor_suit.h"
#include "core/data_manager.h"
#include "services/ks_manager.h"

ArmorSuit* ArmorSuitData::suit() const {
    return armorSuit ? armorSuit->GetComponent<ArmorSuit>() : nullptr;
}

// Attack gives "ARMORAttack"; changing a kind's text would leave flags already saved under the old
// key unread.
std::string ArmorSuitData::UnlockKey() const {
    return std::string(ARMOR_KEY) + std::string(EnumName(armorType));
}

bool ArmorSuitData::GetArmorUnlocked(const eng::World& world) const {
    DataManager* data = KSBehaviour::dataManager(world);
    return data && data->GetBool(UnlockKey(), false);
}

void ArmorSuitData::SetArmorUnlocked(const eng::World& world, bool isUnlocked) const {
    DataManager* data = KSBehaviour::dataManager(world);
    if (!data) {
        if (KSManager* ks = KSBehaviour::ksManager(world); ks && KSBehaviour::IsTestBuild(world))
            ks->world().log().Warning("[ArmorSuitData] No save data: " + UnlockKey() +
                                      " not written");
        return;
    }
    data->SetBool(UnlockKey(), armorType == ArmorSuitType::None ? true : isUnlocked);
}
