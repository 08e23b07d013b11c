/*
 * Subscribes to named clip events on the body's animator and passes them on: a landing shakes the
 * camera, spawns its effect, vibrates and sounds, and the others switch the shooting hand, start a
 * skill's effect or play a footstep. Awake has to find the animator before OnEnable can subscribe;
 * without one, no handler is attached.
 */
#include "player/player_animation_events_func.h"

#include <string>

#include "camera/cam.h"
#include "core/game_flow.h"
#include "player/animation_player_manager.h"
#include "player/locked_target.h"
#include "player/movement_services.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "services/sound_manager.h"
#include "services/vibration_manager.h"
#include "skills/skill_manager.h"

void PlayerAnimationEventsFunc::Awake() {
    KSBehaviour::Awake();
    _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>(true));
}

void PlayerAnimationEventsFunc::OnEnable() {
    eng::Animator* a = _animator.get();
    if (!a) return;
    a->AddEventListener(
        "SpawnVFXLandImpact", [this](auto&) { SpawnVFXLandImpact(); }, this);
    a->AddEventListener(
        "SwitchShootSide", [this](auto&) { SwitchShootSide(); }, this);
    a->AddEventListener(
        "StartSkill", [this](auto&) { StartSkill(); }, this);
    a->AddEventListener(
        "PlayFootstep", [this](auto&) { PlayFootstep(); }, this);
}

void PlayerAnimationEventsFunc::OnDisable() {
    // Removes what was registered with this as owner, so enabling again does not stack a second
    // set that would play each footstep twice.
    if (eng::Animator* a = _animator.get()) a->RemoveEventListeners(this);
}

void PlayerAnimationEventsFunc::SpawnVFXLandImpact() {
    if (CamTPS* c = cam()) c->CamShake(0.5f, 0.5f);
    if (vfxLandImpactTemplate) {
        GameFlow* g = game();
        world().Instantiate(*vfxLandImpactTemplate, transform().position(), transform().rotation(),
                            g ? &g->gameObject() : nullptr);
    }
    if (VibrationManager* h = MovementHaptics(world())) h->HeavyImpact(0.03f);
    if (SoundManager* s = MovementSounds(world())) s->PlayEffect("Landing", 1.f, "", 0.03f);
}

void PlayerAnimationEventsFunc::SwitchShootSide() {
    PlayerTPS* p = player();
    if (AnimationPlayerManager* a = p ? p->animationManager() : nullptr) a->ChangeShootSide();
}

void PlayerAnimationEventsFunc::StartSkill() {
    PlayerTPS* p = player();
    SkillManager* skills = p ? p->skillManager() : nullptr;
    // The target is read when the event fires, not when the animation began, and is null when
    // there is no lock manager.
    if (skills) skills->ForceStartCurrentSkillEffect(LockedTargetDamageable(world()));
}

void PlayerAnimationEventsFunc::PlayFootstep() {
    // With four variants the bounds passed are 1 and 5; the + 1 treats the upper bound as
    // exclusive, for names ending in 1 to 4.
    if (SoundManager* s = MovementSounds(world()))
        s->PlayEffect(
            "Footstep_Concrete" + std::to_string(world().RandomRange(1, kFootstepVariants + 1)),
            0.5f, "", 0.03f);
}
