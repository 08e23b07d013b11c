// A world for enemy, spawner and level-end tests: real physics stepped at a
// fixed 0.02 s, tweens, the game's content types and skill registry, a Game
// with a map made in code, and a player body. With the services kit, the
// store lives in a temporary folder and haptics are recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/audio_system.h"
#include "combat/combat_layers.h"
#include "combat/damageable.h"
#include "core/ks_bootstrapper.h"
#include "flow/game.h"
#include "flow/map.h"
#include "physics/box_collider.h"
#include "physics/capsule_collider.h"
#include "physics/physics_world.h"
#include "physics/rigidbody.h"
#include "physics/sphere_collider.h"
#include "platform/haptics.h"
#include "player/player_tps.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "services/ks_manager.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"
#include "tween/tween_system.h"

namespace level_test {

class LevelWorld {
  public:
    static constexpr float kDt = 0.02f;

    explicit LevelWorld(bool services, std::filesystem::path contentDir = STORMSUIT_CONTENT_DIR)
        : world(Options(contentDir)) {
        world.log().setEcho(false);
        world.log().setCapture(true);
        test_support::AddStore(world, dataDir.path());
        physics = &eng::PhysicsWorld::Install(world);
        eng::TweenSystem::Install(world);
        RegisterGameTypes(world.types());
        if (services) {
            haptics = test_support::AddSilentOutputs(world);
            KSBootstrapper::ExecuteKSManager(world);
        }
    }

    static eng::WorldOptions Options(const std::filesystem::path& contentDir) {
        eng::WorldOptions o;
        o.contentDir = contentDir;
        o.seed = 7;
        return o;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // Frames until `seconds` more of game time have passed.
    void Seconds(float seconds) { Frames(int(seconds / kDt + 0.5f)); }

    // The skill registry of the content, in the scene.
    void AddSkillRegistry() {
        auto registry = world.resources().LoadTemplate("Skills/ManagerSkillData");
        ASSERT_TRUE(registry);
        world.Instantiate(*registry);
    }
    // A Game (no resources manager: it builds nothing) past its first frame,
    // and a map of our own under it.
    void AddGameAndMap() {
        game = world.CreateObject("Game")->AddComponent<Game>();
        Frames(1);
        map = NewMap("TestMap");
        game->setMap(map);
    }
    Map* NewMap(const std::string& name) {
        eng::Object* o = world.CreateObject(name, game ? &game->gameObject() : nullptr);
        world.CreateObject("Enemies", o);
        return o->AddComponent<Map>();
    }

    // The player: a kinematic capsule on the player layer with health.
    PlayerTPS* AddPlayer(const glm::vec3& pos, float life = 1000) {
        eng::Object* o = world.CreateObject("Player");
        o->setTag("Player");
        o->setLayer(CombatLayers::kPlayer);
        o->transform().setPosition(pos);
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        auto* c = o->AddComponent<eng::CapsuleCollider>();
        c->setCenter({0, 1, 0});
        c->setRadius(0.4f);
        c->setHeight(1.8f);
        player = o->AddComponent<PlayerTPS>();
        playerHealth = player;
        playerHealth->SetLifeMax(life);
        playerHealth->SetLife(life);
        return player;
    }

    // A plain target with health: a kinematic sphere.
    Damageable* Bystander(const std::string& name, const glm::vec3& pos, float life = 100) {
        eng::Object* o = world.CreateObject(name);
        o->transform().setPosition(pos);
        o->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
        o->AddComponent<eng::SphereCollider>()->setRadius(0.5f);
        auto* d = o->AddComponent<Damageable>();
        d->SetLifeMax(life);
        d->SetLife(life);
        return d;
    }
    // Static scenery: a box of full size `size` centred at `center`.
    eng::Object* Block(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                       eng::Object* parent = nullptr) {
        eng::Object* o = world.CreateObject(name, parent);
        o->transform().setPosition(center);
        o->AddComponent<eng::BoxCollider>()->setSize(size);
        return o;
    }

    // A copy of a content template, at `pos` facing `yaw` degrees.
    eng::Object* Spawn(const std::string& path, const glm::vec3& pos, float yaw = 0,
                       eng::Object* parent = nullptr) {
        auto t = world.resources().LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        return world.Instantiate(*t, pos, eng::EulerToQuat({0, yaw, 0}), parent);
    }

    test_support::TempFolder dataDir{"level"};  // declared first: it outlives the world's store
    eng::World world;
    eng::PhysicsWorld* physics = nullptr;
    eng::NullHaptics* haptics = nullptr;
    Game* game = nullptr;
    Map* map = nullptr;
    PlayerTPS* player = nullptr;
    Damageable* playerHealth = nullptr;
};

}  // namespace level_test
