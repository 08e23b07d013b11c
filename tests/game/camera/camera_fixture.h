// A World with the camera rig as the game scene lays it out, built in code: the
// engine Camera on a child ("Lens") of the brain's object, the orbit, lock and
// cutscene virtual cameras beside it, and CamTPS wired to them. A bare player
// (its two state machines, no body) and, when asked, the HUD with its swipe
// surface on a half-size phone screen. One frame is 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "camera/cam.h"
#include "camera/camera.h"
#include "camera/camera_brain.h"
#include "camera/camera_swipe_area.h"
#include "camera/camera_system.h"
#include "camera/controls/joystick_manager_tps.h"
#include "camera/controls/register_controls_types.h"
#include "camera/framing_follower.h"
#include "camera/noise_stage.h"
#include "camera/player_camera_controller.h"
#include "camera/register_camera_types.h"
#include "camera/virtual_camera.h"
#include "combat/register_combat_types.h"
#include "economy/register_economy_types.h"
#include "flow/screens/register_screen_types.h"
#include "platform/input.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "player/ui/register_player_ui_types.h"
#include "resources/resources.h"
#include "scene/world.h"
#include "skills/ui/register_fire_types.h"
#include "tween/tween_system.h"
#include "ui/rect_transform.h"
#include "ui/register_ui_types.h"
#include "ui/ui_system.h"

struct RigOptions {
    float orbitPitch = 15;  // the orbit camera's rotation in the scene (degrees)
    float orbitDistance = 7;
    glm::vec3 lensOffset{0, 0.05f, 0};  // the engine camera's place under the brain
    bool forwardAnchor = false;         // the player carries a "ForwardAnchor" child
    bool hud = true;
};

class CameraTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.f / 60.f;

    CameraTest() : world_(eng::WorldOptions{STORMSUIT_CONTENT_DIR, 1, false}) {
        world_.log().setEcho(false);
        world_.log().setCapture(true);
        input = &world_.Add(std::make_shared<eng::Input>());
        input->screenWidth = 624;
        input->screenHeight = 1344;
        eng::TweenSystem::Install(world_);
        eng::CameraSystem::Install(world_);
        eng::UiSystem::Install(world_);
        RegisterControlsTypes(world_.types());
        // The HUD's fire buttons carry the skill button and display types.
        RegisterFireTypes(world_.types());
        // And the balance label of its top bar.
        RegisterEconomyTypes(world_.types());
        // Its top bar's life, level and progress bars, the action button's
        // icon and caption, and the tutorial over it all.
        RegisterCombatTypes(world_.types());
        RegisterUiGameTypes(world_.types());
        RegisterPlayerUiTypes(world_.types());
        RegisterFlowScreenTypes(world_.types());
        RegisterCameraGameTypes(world_.types());
    }

    // The player, the rig and (optionally) the HUD, then one frame.
    void Build(const RigOptions& o = {}) {
        eng::Object* p = world_.CreateObject("Player");
        p->transform().setPosition({0, 1, 0});
        if (o.forwardAnchor) {
            anchor = world_.CreateObject("ForwardAnchor", p);
            anchor->transform().setLocalPosition({0, 1.5f, 5});
        }
        player = p->AddComponent<PlayerTPS>();
        controllers = p->AddComponent<StateControllerManager>();
        players = p->AddComponent<StatePlayerManager>();
        BuildRig(o);
        if (o.hud) {
            auto tmpl = world_.resources().LoadTemplate("UI/HUD");
            ASSERT_TRUE(tmpl);
            hud = world_.Instantiate(*tmpl);
        }
        Frame();
        if (o.hud) {
            sticks = JoystickManagerTPS::Instance(world());
            ASSERT_TRUE(sticks);
            swipe = sticks->cameraSwipeArea->gameObject().GetComponent<CameraSwipeArea>();
            ASSERT_TRUE(swipe) << "the orbit finds (or adds) the area on its first frame";
        }
    }

    void Frame() { world_.Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(int(s / kDt + 0.5f)); }

    // A point of the swipe surface in fractions of its half size from the centre.
    glm::vec2 SwipePoint(glm::vec2 offset) const {
        auto* rt = sticks->cameraSwipeArea->gameObject().GetComponent<eng::RectTransform>();
        const eng::UiRect r = rt->rect();
        return rt->LocalToScreen(r.center() + offset * r.size * 0.5f);
    }

    eng::World& world() { return world_; }

    eng::World world_;
    eng::Input* input = nullptr;
    PlayerTPS* player = nullptr;
    StateControllerManager* controllers = nullptr;
    StatePlayerManager* players = nullptr;
    eng::Object* anchor = nullptr;
    eng::Object* hud = nullptr;
    JoystickManagerTPS* sticks = nullptr;
    CameraSwipeArea* swipe = nullptr;

    CamTPS* rig = nullptr;
    eng::CameraBrain* brain = nullptr;
    eng::Camera* camera = nullptr;
    eng::VirtualCamera* orbit = nullptr;
    eng::VirtualCamera* lock = nullptr;
    eng::VirtualCamera* cutscene = nullptr;
    PlayerCameraController* controller = nullptr;
    eng::FramingFollower* follower = nullptr;

  private:
    // The rig wakes with its references set, as the scene gives them.
    void BuildRig(const RigOptions& o) {
        auto root = world_.CreateTemplate("Cameras");
        auto child = [&](const char* name, eng::Object* parent) {
            auto t = world_.CreateTemplate(name);
            t->SetParent(parent);
            return t.get();
        };
        eng::Object* main = child("Main Camera", root.get());
        main->AddComponent<eng::CameraBrain>()->defaultBlendTime = 0;
        auto* tps = main->AddComponent<CamTPS>();
        eng::Object* lens = child("Lens", main);
        lens->setTag("MainCamera");
        lens->transform().setLocalPosition(o.lensOffset);
        auto* cam = lens->AddComponent<eng::Camera>();
        cam->fieldOfView = 68;

        auto vcam = [&](const char* name, int priority) {
            eng::Object* v = child(name, root.get());
            auto* c = v->AddComponent<eng::VirtualCamera>();
            c->priority = priority;
            c->lens.fieldOfView = 68;
            return c;
        };
        eng::VirtualCamera* orbitCam = vcam("PlayerVCam", 10);
        eng::Object& ob = orbitCam->gameObject();
        ob.transform().setEulerAngles({o.orbitPitch, 0, 0});
        ob.AddComponent<eng::FramingFollower>()->cameraDistance = o.orbitDistance;
        auto* noise = ob.AddComponent<eng::NoiseStage>();
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
        auto* ctl = ob.AddComponent<PlayerCameraController>();
        eng::VirtualCamera* lockCam = vcam("LockVCam", 20);
        lockCam->gameObject().AddComponent<eng::FramingFollower>()->cameraDistance = 6;
        eng::VirtualCamera* cutCam = vcam("CutsceneVCam", 30);

        tps->ksCamera = eng::RefOf(cam);
        tps->playerVCam = eng::RefOf(orbitCam);
        tps->playerCameraScript = eng::RefOf(ctl);
        tps->lockVCam = eng::RefOf(lockCam);
        tps->cutsceneVCam = eng::RefOf(cutCam);

        eng::Object* copy = world_.Instantiate(*root);
        rig = copy->GetComponentInChildren<CamTPS>();
        brain = rig->gameObject().GetComponent<eng::CameraBrain>();
        camera = rig->ksCamera.get();
        orbit = rig->playerVCam.get();
        lock = rig->lockVCam.get();
        cutscene = rig->cutsceneVCam.get();
        controller = rig->playerCameraScript.get();
        follower = orbit->gameObject().GetComponent<eng::FramingFollower>();
    }
};

inline void ExpectNear(glm::vec3 got, glm::vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
