/*
 * Adds each flow component to the registry passed in, then hands the same registry to
 * RegisterFlowScreenTypes, so one call here covers the screens and the tutorial too.
 */
#include "flow/register_flow_types.h"

#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/game.h"
#include "flow/ground.h"
#include "flow/map.h"
#include "flow/menus/menus.h"
#include "flow/screens/register_screen_types.h"

void RegisterFlowTypes(eng::TypeRegistry& t) {
    t.Register<Game>();
    t.Register<Map>();
    t.Register<Ground>();
    t.Register<MenuHome>();
    t.Register<MenuGame>();
    t.Register<MenuLose>();
    t.Register<MenuWin>();
    t.Register<BaseShip>();
    t.Register<BaseShipConsole>();
    RegisterFlowScreenTypes(t);
}
