// A running game built in code over the real content: the store in a
// temporary folder, the services kit booted, and the flow singletons.
#pragma once

#include <filesystem>
#include <memory>

#include "core/data_manager.h"
#include "core/resources_manager.h"
#include "flow/game.h"
#include "flow/menus/menus.h"
#include "scene/world.h"
#include "support/temp_folder.h"

struct GameFixture {
    explicit GameFixture(bool dev = false);
    ~GameFixture();

    // Builds DataManager, ResourcesManager, the menus and Game (which starts
    // playing on its first frame).
    void BuildScene();
    void Frames(int n);

    test_support::TempFolder folder{"core"};  // declared first: it outlives the world's store
    const std::filesystem::path& dataDir = folder.path();
    std::unique_ptr<eng::World> world;
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    Game* game = nullptr;
    MenuHome* home = nullptr;
    MenuGame* inGame = nullptr;
    MenuLose* lose = nullptr;
    MenuWin* win = nullptr;
};
