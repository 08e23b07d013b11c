// The return flight to the base ship once a map is cleared: the controls
// off, a turn towards the ship, a flight along an arc to the console's
// teleport point, and a placed landing there.
#include <glm/gtc/quaternion.hpp>

#include "camera/controls/joystick_manager_tps.h"
#include "camera/player_camera_controller.h"
#include "core/game_flow.h"
#include "motor/character_motor.h"
#include "motor/motor_math.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/object.h"
#include "ui/bezier_curve.h"

namespace {
void EnableControls(const eng::World& world, bool enabled) {
    if (JoystickManagerTPS* j = JoystickManagerTPS::Instance(world)) j->SetControlsEnabled(enabled);
}
}  // namespace

void PlayerTPS::TeleportPlayerToBase() {
    GameFlow* g = game();
    eng::Object* tp = g ? g->ReturnFlightLanding() : nullptr;
    if (!tp) {
        world().log().Warning("[PlayerTPS] No base ship console to fly back to");
        return;
    }
    // A flight already on its way starts again from here.
    CancelReturnFlight();
    _returning = true;
    EnableControls(world(), false);
    if (eng::CharacterMotor* m = characterMotor()) m->setEnabled(false);

    const glm::vec3 ship = g->ReturnFlightFacing();
    const glm::vec3 toShip = ship - transform().position();
    // About the vertical axis only.
    if (glm::length(eng::Flatten(toShip)) > 1e-4f)
        transform().setRotation(eng::LookRotation(eng::Flatten(toShip)));
    if (PlayerCameraController* c = OrbitCameraController(world())) c->SetForward(toShip);

    eng::Ref<eng::Object> target = eng::RefOf(tp);
    _returnStep = InvokeCallback(kReturnFlightDelay, [this, target] {
        _returnStep = 0;
        eng::Object* t = target.get();
        if (!t) {
            CancelReturnFlight();
            if (eng::CharacterMotor* m = characterMotor()) m->setEnabled(true);
            return;
        }
        const glm::vec3 destination = t->transform().position();
        if (StatePlayerManager* p = playerStateManager()) p->SetState(EPlayerState::Fly);
        if (StateControllerManager* c = controllerStateManager())
            c->SetState(EControllerState::Fly);
        JumpTo(destination);
        _returnStep = InvokeCallback(kJumpToDuration, [this, destination] {
            _returnStep = 0;
            FinishReturnFlight(destination);
        });
    });
}

void PlayerTPS::CancelReturnFlight() {
    if (!_returning) return;
    _returning = false;
    StopCallback(_returnStep);
    _returnStep = 0;
    world().routines().Stop(_jumpRoutine);
    _jumpRoutine = 0;
    EnableControls(world(), true);
}

void PlayerTPS::FinishReturnFlight(const glm::vec3& destination) {
    eng::CharacterMotor* motor = characterMotor();
    if (motor) {
        motor->setEnabled(true);
        motor->SetPosition(destination);
    } else {
        transform().setPosition(destination);
    }
    EnableControls(world(), true);
    if (StatePlayerManager* p = playerStateManager()) p->SetState(EPlayerState::Default);
    StateControllerManager* c = controllerStateManager();
    if (c) c->SetState(EControllerState::Default);
    if (auto* walking =
            c ? dynamic_cast<StateController_Default*>(c->GetState(EControllerState::Default))
              : nullptr)
        walking->RequestLanding(transform().position(), glm::quat(1, 0, 0, 0));
    _returning = false;
    _jumpRoutine = 0;
}

void PlayerTPS::JumpTo(const glm::vec3& destination) {
    world().routines().Stop(_jumpRoutine);
    const glm::vec3 start = transform().position();
    // The arc rises by the sum of both heights, well above a ship at the player's height.
    const glm::vec3 control((start.x + destination.x) / 2, start.y + destination.y,
                            (start.z + destination.z) / 2);
    auto t = std::make_shared<float>(0.f);
    auto step = [this, start, control, destination, t] {
        if (*t >= kJumpToDuration) return false;
        const glm::vec3 point =
            BezierCurve::QuadraticCurve(start, control, destination, *t / kJumpToDuration);
        eng::Transform& tr = transform();
        tr.LookAt(point);
        // The body's up along the path, as in flight.
        tr.Rotate({90, 0, 0});
        tr.setPosition(point);
        *t += world().time().deltaTime;
        return *t < kJumpToDuration;
    };
    // Like a routine: its first step runs now, the others once a frame.
    if (step()) _jumpRoutine = world().routines().StartFrames(this, step);
}
