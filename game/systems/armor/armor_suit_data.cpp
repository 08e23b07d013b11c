#include "armor/armor_suit_data.h"

#include "armor/armor_suit.h"
#include "core/data_manager.h"

ArmorSuit* ArmorSuitData::suit() const {
    return armorSuit ? armorSuit->GetComponent<ArmorSuit>() : nullptr;
}

std::string ArmorSuitData::UnlockKey() const {
    return std::string(ARMOR_KEY) + std::string(EnumName(armorType));
}

bool ArmorSuitData::GetArmorUnlocked() const {
    DataManager* data = KSBehaviour::dataManager();
    return data && data->GetBool(UnlockKey(), false);
}

void ArmorSuitData::SetArmorUnlocked(bool isUnlocked) const {
    DataManager* data = KSBehaviour::dataManager();
    if (!data) {
        KSBehaviour::DebugLogWarning("[ArmorSuitData] No save data: " + UnlockKey() +
                                     " not written");
        return;
    }
    data->SetBool(UnlockKey(), armorType == ArmorSuitType::None ? true : isUnlocked);
}
