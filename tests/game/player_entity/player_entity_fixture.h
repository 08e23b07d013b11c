// The sandbox scene (floor, ledge, wall, kill floor, a base ship with its
// console, the player template) over a store in a temporary folder, with the
// services kit booted. One frame is one physics step of 0.02 s.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/animator.h"
#include "armor/armor_suit_handler.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "core/data_manager.h"
#include "core/ks_bootstrapper.h"
#include "flow/base_ship.h"
#include "flow/base_ship_console.h"
#include "flow/game.h"
#include "motor/character_motor.h"
#include "physics/physics_world.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "player/animation_player_manager.h"
#include "player/character_tps.h"
#include "player/player_actions.h"
#include "player/player_animation_events_func.h"
#include "player/player_body_rig.h"
#include "player/player_tps.h"
#include "player/register_player_types.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "register_game_types.h"
#include "resources/resources.h"
#include "services/ks_manager.h"
#include "skills/manager_skill_data.h"
#include "skills/skill_manager.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"

// The constructor prepares an empty world with its services. A test then calls Build for the scene
// and the player, and Settle where it needs the player on the ground. Until Build has run, the
// pointers to the game and player are null.
class PlayerEntityTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    PlayerEntityTest() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        world_ = std::make_unique<eng::World>(o);
        // Log lines are kept for the tests to read but are not printed.
        world().log().setEcho(false);
        world().log().setCapture(true);
        store_ = test_support::AddStore(world(), folder_.path());
        haptics_ = test_support::AddSilentOutputs(world());
        input_ = &world().Add(std::make_shared<eng::Input>());
        eng::PhysicsWorld::Install(world());
        // Both sets of types have to be registered before Build loads the scene, whose components
        // are looked up by type name.
        RegisterGameTypes(world().types());
        RegisterPlayerTypes(world().types());
        // Runs last, when the store, the outputs, the input and the physics are already in the
        // world.
        KSBootstrapper::ExecuteKSManager(world());
    }
    // Members are destroyed in reverse order, which would release the store's pointer before the
    // world. Resetting the world here makes it go first, while the store and its folder still
    // exist.
    ~PlayerEntityTest() override { world_.reset(); }

    // The sandbox built and its first frame run: Game plays, the player
    // stands at the spawn in its Default states.
    void Build() {
        auto scene = world().resources().LoadTemplate("Scenes/Sandbox");
        ASSERT_TRUE(scene);
        root = world().Instantiate(*scene);
        game = Game::instance(world());
        data = KSBehaviour::dataManager(world());
        player = KSBehaviour::player(world());
        // The assertion returns from the function when it fails, before the null pointers are used
        // below. This is also why Build and Settle return nothing.
        ASSERT_TRUE(game && data && player);
        eng::Object& o = player->gameObject();
        controllers = o.GetComponent<StateControllerManager>();
        players = o.GetComponent<StatePlayerManager>();
        motor = o.GetComponent<eng::CharacterMotor>();
        armor = o.GetComponent<ArmorSuitHandler>();
        actions = o.GetComponent<PlayerActions>();
        animation = o.GetComponent<AnimationPlayerManager>();
        skills = o.GetComponent<SkillManager>();
        // `animation` is missing from the check below, but it is covered: without it the animator
        // is null and the check fails.
        animator = animation ? animation->Animator() : nullptr;
        console = world().FindObjectOfType<BaseShipConsole>();
        ASSERT_TRUE(controllers && players && motor && armor && actions && animator && skills &&
                    console);
        // Both listeners are added before the first frame runs, so the lists include the states
        // which that frame sets. A test that wants only its own changes has to clear them.
        game->onStateChange.AddListener([this](Game::States s) { gameStates.push_back(s); });
        players->OnChangeState.AddListener([this](EPlayerState s) { playerChanges.push_back(s); });
        Frame();
    }

    // Until the player stands on stable ground (the spawn is a little above it).
    void Settle() {
        // A result of 100 means that the player never landed.
        ASSERT_LT(FramesUntil([&] { return motor->IsStableOnGround(); }, 100), 100);
        Frames(2);
    }

    void Frame() { world().Frame(kStep); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until `done` holds (at most `limit`); how many ran.
    template <class F>
    int FramesUntil(F done, int limit) {
        int n = 0;
        // The condition is tested before the first frame, so the result is 0 if it already holds.
        // A result equal to `limit` normally means it was never met, so callers check for less and
        // choose a limit with room to spare.
        while (!done() && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }

    eng::World& world() { return *world_; }
    eng::Input& input() { return *input_; }
    eng::KeyValueStore& store() { return *store_; }
    const eng::NullHaptics& haptics() const { return *haptics_; }
    SoundManager& sounds() { return *KSManager::instance(world())->soundManager; }
    // Asks only whether the sound manager has a source under this name, not whether it is sounding
    // now.
    bool Played(const std::string& sound) {
        return sounds().GetEffectAudioSource(sound) != nullptr;
    }
    // The animator plays `state`, or fades into it.
    bool Entering(const std::string& state) const {
        return animator->currentStateName() == state || animator->nextStateName() == state;
    }
    eng::Object& Body() { return player->character()->gameObject(); }
    SO_Skill* Definition(ESkill s) { return ManagerSkillData::GetSkillSO(world(), s); }
    std::vector<ESkill> Slots() const { return skills->GetSave(); }

    // Plain pointers to objects that belong to the world. They are filled in by Build and must not
    // be used once the world is gone.
    eng::Object* root = nullptr;
    Game* game = nullptr;
    DataManager* data = nullptr;
    PlayerTPS* player = nullptr;
    StateControllerManager* controllers = nullptr;
    StatePlayerManager* players = nullptr;
    eng::CharacterMotor* motor = nullptr;
    ArmorSuitHandler* armor = nullptr;
    PlayerActions* actions = nullptr;
    AnimationPlayerManager* animation = nullptr;
    SkillManager* skills = nullptr;
    eng::Animator* animator = nullptr;
    BaseShipConsole* console = nullptr;
    std::vector<Game::States> gameStates;
    std::vector<EPlayerState> playerChanges;

  private:
    // Declared first and so destroyed last: the store's folder remains until the world and the
    // store are gone.
    test_support::TempFolder folder_{"player-entity"};
    std::unique_ptr<eng::World> world_;
    std::shared_ptr<eng::KeyValueStore> store_;
    eng::Input* input_ = nullptr;
    eng::NullHaptics* haptics_ = nullptr;
};
