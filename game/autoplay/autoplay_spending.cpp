#include "autoplay/autoplay_spending.h"

#include "core/data_manager.h"
#include "economy/ui_shop.h"
#include "modules/so_module.h"
#include "modules/so_suit_module_data.h"
#include "player/player_tps.h"
#include "scene/world.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "workshops/shop_item_kinds.h"

namespace autoplay {
namespace {
// What is worth having, first things first: a skill that splashes (its
// blast hurts the body it hits more than once) does more than the base
// attack; the regeneration heals and the shield takes hits; the turret's
// small shots come late.
struct Want {
    ModuleType module = ModuleType::NONE;
    ESkill skill = ESkill::NONE;
};
constexpr Want kWanted[] = {
    {ModuleType::NONE, ESkill::ElectroBall},    {ModuleType::Regen, ESkill::NONE},
    {ModuleType::NONE, ESkill::AntimatterShot}, {ModuleType::Shield, ESkill::NONE},
    {ModuleType::ShockWave, ESkill::NONE},      {ModuleType::Turret, ESkill::NONE},
    {ModuleType::NutMultiplier, ESkill::NONE},
};

// The first skill slot after the base attack's that holds nothing, or -1.
int EmptySkillSlot(const SkillManager& skills) {
    for (int slot = 1; slot < skills.NbSlots(); ++slot)
        if (!skills.GetSkill(slot)) return slot;
    return -1;
}

bool Buy(UIShopItem& item, DataManager& dm) {
    if (item.IsOwned() || dm.GetCurrencySoftCount() < item.Price()) return false;
    item.OnValidBuyClick();
    return item.IsOwned();
}

// The first thing of the list it lacks, once the balance covers it: it
// saves for that rather than buy what comes after. False when it has all.
bool BuyWanted(eng::World& world, DataManager& dm, bool* lacking) {
    UIShop* shop = UIShop::Find(world);
    PlayerTPS* player = KSBehaviour::player(world);
    SkillManager* skills = player ? player->skillManager() : nullptr;
    if (!shop || !skills) return false;
    for (const Want& want : kWanted)
        for (UIShopItem* item : shop->Items()) {
            if (auto* m = dynamic_cast<UIShopItem_Module*>(item);
                m && want.module != ModuleType::NONE && m->_type == want.module &&
                !dm.IsUnlockedModule(want.module)) {
                *lacking = true;
                return Buy(*m, dm) && dm.IsUnlockedModule(want.module);
            }
            // A skill only for a free slot: the ones it has keep theirs.
            auto* sk = dynamic_cast<UIShopSkill*>(item);
            if (!sk || want.skill == ESkill::NONE || sk->SkillEnum() != want.skill ||
                skills->GetSkillIndex(want.skill) >= 0)
                continue;
            const int slot = EmptySkillSlot(*skills);
            if (slot < 0) continue;
            *lacking = true;
            if (!dm.IsUnlockSkill(want.skill) && !Buy(*sk, dm)) return false;
            // As the skill workshop puts a skill into a slot.
            if (SO_Skill* so = ManagerSkillData::GetSkillSO(world, want.skill))
                skills->EquipSkill(so, slot);
            return true;
        }
    return false;
}

bool BuyUpgrade(eng::World& world, DataManager& dm) {
    auto reg = SO_SuitModuleData::GetInstance(world);
    if (!reg) return false;
    SO_Module* cheapest = nullptr;
    for (auto& [kind, so] : reg->modules)
        if (so && dm.IsUnlockedModule(kind) && !so->IsMaxLevel() && so->HasNextLevelPrice() &&
            (!cheapest || so->GetNextLevelPrice() < cheapest->GetNextLevelPrice()))
            cheapest = so.get();
    return cheapest && dm.GetCurrencySoftCount() >= cheapest->GetNextLevelPrice() &&
           cheapest->TryBuyNextLevel(dm);
}
}  // namespace

bool Spender::Visit(eng::World& world) {
    if (visiting_) return false;
    visiting_ = true;
    DataManager* dm = KSBehaviour::dataManager(world);
    if (!dm) return false;
    bool lacking = false;
    if (BuyWanted(world, *dm, &lacking)) return true;
    return !lacking && BuyUpgrade(world, *dm);
}

}  // namespace autoplay
