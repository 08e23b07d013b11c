#include "autoplay/autoplay_spending.h"

#include "core/data_manager.h"
#include "economy/ui_shop.h"
#include "modules/so_module.h"
#include "modules/so_suit_module_data.h"
#include "scene/world.h"
#include "workshops/shop_item_kinds.h"

namespace autoplay {
namespace {
// The kinds worth having first: they fight or heal on their own.
constexpr ModuleType kWanted[] = {ModuleType::Turret, ModuleType::Regen, ModuleType::Shield,
                                  ModuleType::ShockWave, ModuleType::NutMultiplier};

bool BuyModule(eng::World& world, DataManager& dm) {
    UIShop* shop = UIShop::Find(world);
    if (!shop) return false;
    for (ModuleType kind : kWanted)
        for (UIShopItem* item : shop->Items())
            if (auto* m = dynamic_cast<UIShopItem_Module*>(item);
                m && m->_type == kind && !dm.IsUnlockedModule(kind) &&
                dm.GetCurrencySoftCount() >= m->Price()) {
                m->OnValidBuyClick();
                return dm.IsUnlockedModule(kind);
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
    return BuyModule(world, *dm) || BuyUpgrade(world, *dm);
}

}  // namespace autoplay
