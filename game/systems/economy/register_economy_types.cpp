/*
 * Registers the economy components with the type registry, one call per type; a further type that
 * content files should name needs its own line here.
 */
#include "economy/register_economy_types.h"

#include "economy/currency_count.h"
#include "economy/manager_pickables.h"
#include "economy/pickable.h"
#include "economy/ui_btn_buy.h"
#include "economy/ui_shop.h"
#include "economy/ui_shop_item.h"
#include "reflect/reflect.h"

void RegisterEconomyTypes(eng::TypeRegistry& types) {
    types.Register<UIShop>();
    types.Register<UIBtnBuy>();
    types.Register<UIShopItem>();
    types.Register<ManagerPickables>();
    types.Register<Pickable>();
    types.Register<CurrencyCount>();
}
