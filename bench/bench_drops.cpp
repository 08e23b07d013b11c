// One frame of a big payout: 200 currency pieces alive (bursting out of their
// sources and flying into the companion drone), the drone circling after the
// player, and each arrival paying 1 into the stored balance. Sources drop
// new pieces as others arrive, so 200 stay in the air.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "combat/drops/dropable.h"
#include "combat/drops/item_drops.h"
#include "combat/drops/pet_follower.h"
#include "core/data_manager.h"
#include "flow/game.h"
#include "physics/physics_world.h"
#include "player/player_tps.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "store/store.h"
#include "tween/tween_system.h"

namespace {

constexpr int kPieces = 200;
constexpr float kDt = 1.f / 60;

eng::WorldOptions Options() {
    eng::WorldOptions o;
    o.contentDir = STORMSUIT_CONTENT_DIR;
    return o;
}

struct Payout {
    std::filesystem::path dir;
    eng::World world{Options()};
    PlayerTPS* player = nullptr;
    PetFollower* pet = nullptr;
    ItemDrops* sources[4] = {};
    float t = 0;

    Payout() {
        dir = std::filesystem::temp_directory_path() /
              ("stormsuit_bench_drops_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        world.log().setEcho(false);
        std::string error;
        std::shared_ptr<eng::KeyValueStore> store =
            eng::KeyValueStore::Open(dir, world.log(), &error);
        if (store) world.Add(store);
        eng::PhysicsWorld::Install(world);
        eng::TweenSystem::Install(world);
        RegisterGameTypes(world.types());
        world.CreateObject("Game")->AddComponent<Game>();
        world.CreateObject("DataManager")->AddComponent<DataManager>();
        world.Frame(kDt);
        player = world.CreateObject("Player")->AddComponent<PlayerTPS>();
        eng::Object* anchor = world.CreateObject("PetAnchor", &player->gameObject());
        anchor->transform().setLocalPosition({0.9f, 2.2f, -0.2f});
        auto petTemplate = world.resources().LoadTemplate("Templates/Drops/PetFollower");
        pet = world.Instantiate(*petTemplate)->GetComponent<PetFollower>();
        pet->target = eng::RefOf(anchor);
        player->petFollower = eng::RefOf(pet);
        auto nut = world.resources().LoadTemplate("Templates/Drops/Nut");
        for (int i = 0; i < 4; ++i) {
            eng::Object* o = world.CreateObject("Source" + std::to_string(i));
            o->transform().setPosition({std::cos(i * 1.57f) * 15, 0, std::sin(i * 1.57f) * 15});
            sources[i] = o->AddComponent<ItemDrops>();
            sources[i]->_dropableTemplate = nut;
            sources[i]->_jumpHeight = 2;
        }
        // Fill up and let the first bursts get going.
        for (int i = 0; i < 120; ++i) Frame();
    }
    ~Payout() {
        world.Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    void Frame() {
        // The player runs in a circle; the drone trails it.
        t += kDt;
        player->transform().setPosition({std::cos(t) * 8, 0, std::sin(t) * 8});
        for (int i = 0; Dropable::LiveCount() < kPieces; ++i) sources[i % 4]->DropSingle();
        world.Frame(kDt);
    }
};

void BM_DropsFrame(benchmark::State& state) {
    Payout p;
    for (auto _ : state) p.Frame();
    state.counters["pieces"] = Dropable::LiveCount();
    state.counters["arrived"] = double(Dropable::ArrivedCount());
}
BENCHMARK(BM_DropsFrame)->Unit(benchmark::kMillisecond);

}  // namespace
