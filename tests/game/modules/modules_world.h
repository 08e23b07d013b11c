// The sandbox with its player (three module slots, the target dummies in
// front) and the content's module definitions, over a store in a temporary
// folder that outlives a restart. One frame is 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "camera/target_lock/entity_targetable_tps.h"
#include "camera/target_lock/lock_indicator.h"
#include "camera/target_lock/target_lock_manager.h"
#include "combat/damageable.h"
#include "core/data_manager.h"
#include "core/ks_bootstrapper.h"
#include "flow/game.h"
#include "modules/base_module.h"
#include "modules/modules_manager.h"
#include "modules/so_suit_module_data.h"
#include "physics/physics_world.h"
#include "physics/sphere_collider.h"
#include "platform/input.h"
#include "player/player_tps.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"
#include "tween/tween_system.h"

class ModulesTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    ModulesTest() { ResetWorld(); }
    ~ModulesTest() override { EndRun(); }

    // A new launch over the same store: the previous run ends (and flushes).
    void ResetWorld() {
        EndRun();
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        world_ = std::make_unique<eng::World>(o);
        world().log().setEcho(false);
        world().log().setCapture(true);
        store_ = test_support::AddStore(world(), folder_.path());
        test_support::AddSilentOutputs(world());
        world().Add(std::make_shared<eng::Input>());
        eng::PhysicsWorld::Install(world());
        // The sandbox's screens animate (the chest window's arrow).
        eng::TweenSystem::Install(world());
        RegisterGameTypes(world().types());
        KSBootstrapper::ExecuteKSManager(world());
    }

    // A new launch as on a fresh install: nothing of the modules stored.
    void FreshLaunch() {
        ResetWorld();
        store().DeleteKey("PLAYER_MODULES1");
        for (ModuleType t : kModuleKinds)
            store().DeleteKey("SUITMOD_" + std::to_string(int(t)) + "1");
    }

    // The sandbox built and its first frame run.
    void Build() {
        auto scene = world().resources().LoadTemplate("Scenes/Sandbox");
        ASSERT_TRUE(scene);
        world().Instantiate(*scene);
        game = Game::instance(world());
        data = KSBehaviour::dataManager(world());
        player = KSBehaviour::player(world());
        ASSERT_TRUE(game && data && player && player->modulesManager());
        Frame();
    }

    void Frame() { world().Frame(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float seconds) { Frames(int(seconds / kStep + 0.5f)); }

    eng::World& world() { return *world_; }
    eng::KeyValueStore& store() { return *store_; }
    ModulesManager& Manager() { return *player->modulesManager(); }
    SO_Module& Def(ModuleType t) {
        SO_Module* so = SO_SuitModuleData::GetModuleSO(world(), t);
        EXPECT_NE(so, nullptr) << EnumName(t);
        return *so;
    }
    template <class T>
    T* Equipped(ModuleType t) {
        return dynamic_cast<T*>(Manager().FindEquipped(t));
    }
    std::vector<ModuleType> Save() { return *Manager().GetSave().modEquiped; }
    size_t Lines(eng::LogLevel level, const std::string& needle) {
        const auto& lines = world().log().captured();
        return size_t(std::count_if(lines.begin(), lines.end(), [&](const eng::LogLine& l) {
            return l.level == level && l.text.find(needle) != std::string::npos;
        }));
    }
    size_t Errors() { return Lines(eng::LogLevel::Error, ""); }
    // The dummy standing in front of the spawn, which the aim picks.
    Damageable* Dummy() {
        eng::Object* o = world().Find("DummyStanding");
        return o ? o->GetComponent<Damageable>() : nullptr;
    }
    // No target is chosen any more (the lock's refresh is off).
    void ClearLock() {
        for (LockIndicator* l : world().FindObjectsOfType<LockIndicator>()) l->setEnabled(false);
        if (TargetLockManager* m = TargetLockManager::Instance(world())) m->SetLockTarget(nullptr);
    }

    Game* game = nullptr;
    DataManager* data = nullptr;
    PlayerTPS* player = nullptr;

  private:
    void EndRun() {
        if (!world_) return;
        world_->Quit();
        if (store_) store_->Flush();
        world_.reset();
        store_.reset();
    }
    test_support::TempFolder folder_{"modules"};
    std::unique_ptr<eng::World> world_;
    std::shared_ptr<eng::KeyValueStore> store_;
};
