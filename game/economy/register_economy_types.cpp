/*
 * The caller's registry learns three economy types here, with one Register call for each.
 */
#include "economy/register_economy_types.h"

#include "economy/currency_count.h"
#include "economy/manager_pickables.h"
#include "economy/pickable.h"
#include "reflect/reflect.h"

void RegisterEconomyTypes(eng::TypeRegistry& t) {
    t.Register<ManagerPickables>();
    t.Register<Pickable>();
    t.Register<CurrencyCount>();
}
