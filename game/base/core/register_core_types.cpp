#include "core/register_core_types.h"

#include "camera/cam.h"
#include "combat/damageable.h"
#include "core/base_ship.h"
#include "core/data_manager.h"
#include "core/game.h"
#include "core/map.h"
#include "core/menus/menus.h"
#include "core/menus/ui_settings.h"
#include "core/resources_manager.h"
#include "core/so_registry.h"
#include "player/player_tps.h"
#include "resources/asset.h"

void RegisterCoreTypes(eng::TypeRegistry& t) {
    t.Register<eng::TextAsset>();
    t.Register<Shortcut>();
    t.Register<Game>();
    t.Register<DataManager>();
    t.Register<ResourcesManager>();
    t.Register<Map>();
    t.Register<MenuHome>();
    t.Register<MenuGame>();
    t.Register<MenuLose>();
    t.Register<MenuWin>();
    t.Register<UISettings>();
    t.Register<PlayerTPS>();
    t.Register<SO_Registry>();
    t.Register<BaseShip>();
    t.Register<Cam>();
    t.Register<CamTPS>();
    t.Register<Damageable>();
}
