// The player template on the test level, with everything its states call:
// the services kit (sounds, haptics) over a store in a temporary folder, the
// physics, an engine camera and the orbit camera rig. One frame is one
// physics step of 0.02 s.
#pragma once

#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anim/animator.h"
#include "armor/armor_suit_handler.h"
#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/framing_follower.h"
#include "camera/noise_stage.h"
#include "camera/virtual_camera.h"
#include "core/ks_bootstrapper.h"
#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "physics/physics_world.h"
#include "platform/haptics.h"
#include "platform/input.h"
#include "player/animation_player_manager.h"
#include "player/player_actions.h"
#include "player/player_tps.h"
#include "player/register_player_types.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "register_game_types.h"
#include "render/render_types.h"
#include "resources/resources.h"
#include "services/ks_manager.h"
#include "store/store.h"
#include "support/kit_world.h"
#include "support/temp_folder.h"

// The constructor prepares the world, the level and the camera, but no player. A test calls Spawn
// first, then StartHover if it needs to be airborne, and steers with AimCamera and the input
// before running frames.
class PlayerTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;

    // The component types are registered before the first template is loaded, so a new
    // registration belongs above the LoadTemplate call. The camera is built last and therefore
    // exists before any player is spawned.
    PlayerTest() {
        eng::WorldOptions o;
        o.contentDir = STORMSUIT_CONTENT_DIR;
        world_ = std::make_unique<eng::World>(o);
        world().log().setEcho(false);
        // Log lines are kept in memory for checks and not printed.
        world().log().setCapture(true);
        test_support::AddStore(world(), folder_.path());
        haptics_ = test_support::AddSilentOutputs(world());
        input_ = &world().Add(std::make_shared<eng::Input>());
        eng::PhysicsWorld::Install(world());
        RegisterGameTypes(world().types());
        RegisterPlayerTypes(world().types());
        eng::RegisterMotorTypes(world().types());
        eng::RegisterAnimTypes(world().types());
        eng::RegisterRenderTypes(world().types());
        KSBootstrapper::ExecuteKSManager(world());
        world().Instantiate(*world().resources().LoadTemplate("Levels/TestLevel"));
        BuildCamera();
    }
    // Ends the world while the folder and the two change lists still exist: the store sits in that
    // folder and the listeners added by Spawn push into those lists.
    ~PlayerTest() override { world_.reset(); }

    // The player with its feet at `feet`, started (its first frame has run,
    // so its machines are in Default).
    void Spawn(const glm::vec3& feet) {
        auto tmpl = world().resources().LoadTemplate("Templates/Player");
        // A failed ASSERT leaves only this function, and the test that called it goes on with the
        // player pointers still null.
        ASSERT_TRUE(tmpl);
        // GLM's quaternion constructor takes w first, so this is no rotation.
        eng::Object* o = world().Instantiate(*tmpl, feet, glm::quat(1, 0, 0, 0));
        player = o->GetComponent<PlayerTPS>();
        controllers = o->GetComponent<StateControllerManager>();
        players = o->GetComponent<StatePlayerManager>();
        motor = o->GetComponent<eng::CharacterMotor>();
        armor = o->GetComponent<ArmorSuitHandler>();
        actions = o->GetComponent<PlayerActions>();
        animation = o->GetComponent<AnimationPlayerManager>();
        animator = animation->Animator();
        ASSERT_TRUE(player && controllers && players && motor && armor && actions && animator);
        // Both listeners are added before the first frame, so the changes made while the player
        // starts are in the lists as well.
        controllers->OnChangeState.AddListener(
            [this](EControllerState s) { controllerChanges.push_back(s); });
        players->OnChangeState.AddListener([this](EPlayerState s) { playerChanges.push_back(s); });
        Frame();
    }

    // Walking and airborne in a hover (armor on, double jump from the ground).
    void StartHover() {
        // The first press leaves the ground and the second starts the hover. The ten frames
        // between them, 0.2 s, let the player get off the floor before the second press.
        armor->EquipArmor(true);
        Frames(2);  // on the ground
        actions->OnJumpPressed();
        Frames(10);
        actions->OnJumpPressed();
        ASSERT_EQ(players->CurrentStateEnum, EPlayerState::StationnaryFly);
    }

    // The engine camera looks along `forward` (and leans its up towards +Y).
    void AimCamera(const glm::vec3& forward) {
        // The direction need not have length one: {0, 1, 1} serves as a view pitched up 45
        // degrees.
        camera->transform().setRotation(eng::LookRotation(forward));
    }

    void Frame() { world().Frame(kStep); }
    // At 0.02 s a frame, 50 frames make one second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    eng::World& world() { return *world_; }
    eng::Input& input() { return *input_; }
    const eng::NullHaptics& haptics() const { return *haptics_; }
    SoundManager& sounds() { return *KSManager::instance(world())->soundManager; }
    // The channel of a sound effect, or null when it never played.
    eng::AudioSource* Sound(const std::string& name) { return sounds().GetEffectAudioSource(name); }
    // False both for a sound that has stopped and for one that never played, so a test that must
    // tell them apart asks Sound.
    bool Playing(const std::string& name) {
        eng::AudioSource* s = Sound(name);
        return s && s->isPlaying();
    }
    // This is a reference, so copy the value to compare positions before and after a frame.
    const glm::vec3& Position() const { return motor->TransientPosition(); }

    // The pointers from here to the animator are null until Spawn fills them. The camera, rig and
    // vcam below are set by the constructor.
    PlayerTPS* player = nullptr;
    StateControllerManager* controllers = nullptr;
    StatePlayerManager* players = nullptr;
    eng::CharacterMotor* motor = nullptr;
    ArmorSuitHandler* armor = nullptr;
    PlayerActions* actions = nullptr;
    AnimationPlayerManager* animation = nullptr;
    eng::Animator* animator = nullptr;
    eng::Camera* camera = nullptr;
    CamTPS* rig = nullptr;
    eng::VirtualCamera* vcam = nullptr;
    // Changes are appended in the order they happen, starting with Spawn, and nothing here clears
    // the lists. A test interested in later changes only has to clear them itself.
    std::vector<EControllerState> controllerChanges;
    std::vector<EPlayerState> playerChanges;

  private:
    // Builds the engine camera as a live object, then the rig as a template with the orbit camera
    // as its child, and instantiates the rig once everything is wired.
    void BuildCamera() {
        eng::Object* cam = world().CreateObject("MainCamera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({0, 3, -6});
        camera = cam->AddComponent<eng::Camera>();
        // The rig wakes with its references set, as a scene gives them.
        auto tmpl = world().CreateTemplate("CameraRig");
        auto* r = tmpl->AddComponent<CamTPS>();
        auto orbit = world().CreateTemplate("PlayerVCam");
        orbit->SetParent(tmpl.get());
        auto* v = orbit->AddComponent<eng::VirtualCamera>();
        v->lens.fieldOfView = 60;
        orbit->AddComponent<eng::FramingFollower>()->cameraDistance = 5;
        // A gain of zero keeps the noise from moving the view, so directions read from the camera
        // stay steady.
        orbit->AddComponent<eng::NoiseStage>()->amplitudeGain = 0;
        auto* controller = orbit->AddComponent<PlayerCameraController>();
        // This reference points at the live camera, while the next two point at components of the
        // template's own child.
        r->ksCamera = eng::RefOf(camera);
        r->playerVCam = eng::RefOf(v);
        r->playerCameraScript = eng::RefOf(controller);
        rig = world().Instantiate(*tmpl)->GetComponent<CamTPS>();
        // Taken from the instantiated rig, because the local v still belongs to the template.
        vcam = rig->playerVCam.get();
    }

    // Declared before the world so that it is destroyed after it, as members go in reverse order.
    test_support::TempFolder folder_{"player"};
    std::unique_ptr<eng::World> world_;
    // Both raw pointers refer to objects added to the world and are valid only as long as it
    // lives.
    eng::Input* input_ = nullptr;
    eng::NullHaptics* haptics_ = nullptr;
};
