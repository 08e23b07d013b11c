#include "economy/register_economy_types.h"

#include "economy/ui_shop.h"

void RegisterEconomyTypes(eng::TypeRegistry& types) {
    types.Register<UIShop>();
}
