/*
 * Builds a world over the real content with a temporary store, then fills it with the objects the
 * flow tests need. The constructor adds the store and registers the game types before it starts
 * the services kit, and BuildScene is a separate call that makes the data, resource and menu
 * objects before Game, which refers to the menus. Time moves only through Frames, in steps of a
 * sixtieth of a second.
 */
#include "game_fixture.h"

#include "core/ks_bootstrapper.h"
#include "register_game_types.h"
#include "store/store.h"
#include "support/kit_world.h"

GameFixture::GameFixture(bool dev) {
    eng::WorldOptions o;
    o.contentDir = STORMSUIT_CONTENT_DIR;
    o.devBuild = dev;
    world = std::make_unique<eng::World>(o);
    world->log().setEcho(false);
    world->log().setCapture(true);
    test_support::AddStore(*world, dataDir);
    RegisterGameTypes(world->types());
    KSBootstrapper::ExecuteKSManager(*world);
}

// The world goes first, while the folder its store lives in still exists.
GameFixture::~GameFixture() {
    world.reset();
}

void GameFixture::BuildScene() {
    data = world->CreateObject("DataManager")->AddComponent<DataManager>();
    resources = world->CreateObject("ResourcesManager")->AddComponent<ResourcesManager>();
    auto menu = [&](const char* name, auto* type) {
        eng::Object* o = world->CreateObject(name);
        o->SetActive(false);
        using T = std::remove_pointer_t<decltype(type)>;
        return o->AddComponent<T>();
    };
    // The null pointers only carry the menu's type into the lambda and are never read.
    home = menu("MenuHome", (MenuHome*)nullptr);
    inGame = menu("MenuGame", (MenuGame*)nullptr);
    lose = menu("MenuLose", (MenuLose*)nullptr);
    win = menu("MenuWin", (MenuWin*)nullptr);
    // Game wakes with its references set, as a scene would give them.
    auto tmpl = world->CreateTemplate("Game");
    auto* g = tmpl->AddComponent<Game>();
    g->menuHome = eng::RefOf(home);
    g->menuGame = eng::RefOf(inGame);
    g->menuLose = eng::RefOf(lose);
    g->menuWin = eng::RefOf(win);
    game = world->Instantiate(*tmpl)->GetComponent<Game>();
}

void GameFixture::Frames(int n) {
    for (int i = 0; i < n; ++i) world->Frame(1.f / 60.f);
}
