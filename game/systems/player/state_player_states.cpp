/*
 * Decides what each button does in each movement mode and what a mode looks and sounds like. Jump
 * climbs from hover to flight to turbo, and crouch steps back down through the same modes to
 * walking. On entry a state sets the matching controller state, then starts boosters and thruster
 * sound; on exit it stops them and leaves the controller to the next state. Normal flight and
 * turbo share the Fly controller and differ in the target speed they write into it.
 */
#include "player/state_player_states.h"

#include "anim/animator.h"
#include "armor/armor_suit_handler.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/world.h"
#include "services/sound_manager.h"
#include "services/vibration_manager.h"

namespace {
float Pitch(const eng::Ref<PlayerTPS>& player, float min, float max) {
    PlayerTPS* p = player.get();
    return p ? p->world().RandomRange(min, max) : (min + max) * 0.5f;
}

// The kit's managers of the player's world (none without a player).
SoundManager* Sounds(const eng::Ref<PlayerTPS>& player) {
    PlayerTPS* p = player.get();
    return p ? MovementSounds(p->world()) : nullptr;
}

VibrationManager* Haptics(const eng::Ref<PlayerTPS>& player) {
    PlayerTPS* p = player.get();
    return p ? MovementHaptics(p->world()) : nullptr;
}

// Started and stopped by name, so a state that calls this on entry has to call StopThruster on
// exit or the effect is left to itself.
void Thruster(const eng::Ref<PlayerTPS>& player, float volume, float pitch) {
    if (SoundManager* s = Sounds(player)) s->PlayEffect("Thruster", volume, pitch, true, "", 0.03f);
}

void StopThruster(const eng::Ref<PlayerTPS>& player) {
    if (SoundManager* s = Sounds(player)) s->StopEffect("Thruster");
}

// Gives null when there is no manager, no state in the Fly slot or a state of another type; the
// callers test for it before setting a speed.
StateController_Fly* FlightOf(StateControllerManager* controllers) {
    return controllers
               ? dynamic_cast<StateController_Fly*>(controllers->GetState(EControllerState::Fly))
               : nullptr;
}
}  // namespace

// Walking.

void StatePlayer_Default::OnEnterState() {
    if (StateControllerManager* c = controllerManager.get()) c->SetState(EControllerState::Default);
}

// Hovering.

void StatePlayer_StationnaryFly::OnEnterState() {
    ArmorSuitHandler* suit = armor();
    // Only a worn suit can hover. Without one the request turns back to Default and the suit is
    // put on, so that double jump ends in walking and a later one can hover once the armor counts
    // as worn.
    if (suit && suit->IsWearingArmor()) {
        if (StateControllerManager* c = controllerManager.get())
            c->SetState(EControllerState::StationnaryFly);
        if (eng::Animator* a = PlayerAnimator(playerTPS.get()))
            a->SetBool("IsStationnaryFlying", true);
        Boosters(true);
        Thruster(playerTPS, 0.5f, 0.75f);
        return;
    }
    // Redirects from inside the entry itself, so this machine's SetState runs nested in the one
    // that got here.
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::Default);
    if (suit) suit->EquipArmor(true);
}

void StatePlayer_StationnaryFly::OnExitState() {
    Boosters(false);
    if (eng::Animator* a = PlayerAnimator(playerTPS.get()))
        a->SetBool("IsStationnaryFlying", false);
    StopThruster(playerTPS);
}

void StatePlayer_StationnaryFly::OnInputJump() {
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::Fly);
    if (SoundManager* s = Sounds(playerTPS))
        s->PlayEffect("Turbo", 1.f, Pitch(playerTPS, 0.7f, 0.9f), "", 0.03f);
}

void StatePlayer_StationnaryFly::OnInputCrouch() {
    // Switching first lets the walking state reset itself in OnEnterState before it is given the
    // hover's velocity and the body's rotation. The hover state can still be read after it has
    // been left, since its manager holds it.
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::Default);
    StateControllerManager* c = controllerManager.get();
    if (!c) return;
    BaseStateController* walking = c->GetState(EControllerState::Default);
    BaseStateController* hover = c->GetState(EControllerState::StationnaryFly);
    if (!walking) return;
    if (hover) walking->SetVelocity(hover->CurrentVelocity());
    if (PlayerTPS* p = playerTPS.get()) walking->SetRotation(p->transform().rotation());
}

// Flying.

eng::Event<>& StatePlayer_Fly::OnFly() {
    static eng::Event<> e;
    return e;
}

void StatePlayer_Fly::OnEnterState() {
    StateControllerManager* c = controllerManager.get();
    // Comes before the speed is set, because a fresh entry of the controller computes its target
    // from whatever baseDesiredSpeed was left there.
    if (c) c->SetState(EControllerState::Fly);
    if (StateController_Fly* fly = FlightOf(c)) {
        // Normal flight aims at baseMoveSpeed times the bonus: 10 with a multiplier of 1.5 gives
        // 15, reached from 10 in half a second at the default acceleration. After turbo this also
        // brings the target back down.
        fly->baseDesiredSpeed = fly->baseMoveSpeed;
        fly->UpdateCurrentDesiredVelocity();
    }
    Boosters(true);
    Thruster(playerTPS, 0.8f, 1);
    OnFly().Invoke();
}

void StatePlayer_Fly::OnExitState() {
    Boosters(false);
    StopThruster(playerTPS);
}

void StatePlayer_Fly::OnInputJump() {
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::FlyTurbo);
}

void StatePlayer_Fly::OnInputCrouch() {
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::StationnaryFly);
}

// Turbo.

void StatePlayer_FlyTurbo::OnEnterState() {
    StateControllerManager* c = controllerManager.get();
    // Usually already flying: only the machine's warning.
    if (c) c->SetState(EControllerState::Fly);
    if (StateController_Fly* fly = FlightOf(c)) {
        // Only the target rises. The controller was not entered again if it was already flying, so
        // the speed climbs from its present value without a jump.
        fly->baseDesiredSpeed = desiredSpeed;
        fly->UpdateCurrentDesiredVelocity();
    }
    Boosters(true);
    if (PlayerTPS* p = playerTPS.get()) {
        p->PlayVFXBigSoundBarrier();
        // Stays on until OnExitState switches it off, so the two calls have to be kept as a pair.
        p->EnableVFXSoundBarrier2(true);
    }
    if (VibrationManager* h = Haptics(playerTPS)) h->LightImpact(0.03f);
    Thruster(playerTPS, 1, 1.25f);
    if (SoundManager* s = Sounds(playerTPS))
        s->PlayEffect("Turbo", 1.f, Pitch(playerTPS, 1.1f, 1.3f), "", 0.03f);
}

void StatePlayer_FlyTurbo::OnExitState() {
    Boosters(false);
    if (PlayerTPS* p = playerTPS.get()) p->EnableVFXSoundBarrier2(false);
    StopThruster(playerTPS);
}

void StatePlayer_FlyTurbo::OnInputCrouch() {
    if (StatePlayerManager* m = machine()) m->SetState(EPlayerState::Fly);
}
