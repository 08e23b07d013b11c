// A level world with the save data and a player whose companion drone
// hovers at `petPosition`, for drop, pickup and currency tests.
#pragma once

#include "combat/drops/pet_follower.h"
#include "core/data_manager.h"
#include "game/enemies/enemy_world.h"

namespace drops_test {

class DropsWorld : public ::testing::Test {
  protected:
    DropsWorld() : level(true) {
        level.AddGameAndMap();
        data = level.world.CreateObject("DataManager")->AddComponent<DataManager>();
        data->SetCurrencySoftCount(0);
    }

    // The player at the origin and its drone (no target: it stays where put).
    PetFollower* AddPlayerWithPet(const glm::vec3& petPosition) {
        PlayerTPS* p = level.AddPlayer({0, 0, 0});
        eng::Object* o = level.world.CreateObject("Pet");
        o->transform().setPosition(petPosition);
        pet = o->AddComponent<PetFollower>();
        p->petFollower = eng::RefOf(pet);
        return pet;
    }

    level_test::LevelWorld level;
    DataManager* data = nullptr;
    PetFollower* pet = nullptr;
};

}  // namespace drops_test
