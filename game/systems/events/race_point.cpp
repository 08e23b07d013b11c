/*
 * Turns the player's trigger entries into calls on the race found among the ring's parents, and
 * gives the ring its sounds, pulses and scale tweens. An entry is first checked against the race's
 * state, then handled as start, finish or middle ring, and an accepted one ends in the shrink. The
 * ring only reads its passed flag, which is written from outside through setPassed. Whether a pass
 * or a finish counts is the race's answer.
 */
#include "events/race_point.h"

#include "events/race_challenge.h"
#include "events/race_feedback.h"
#include "events/ui_timer.h"
#include "physics/collider.h"
#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {
constexpr float kScaleTime = 0.25f;
}

void RacePoint::Awake() {
    KSBehaviour::Awake();
    _raceOwner = eng::RefOf(gameObject().GetComponentInParent<RaceChallenge>());
    // Only the start ring is visible at first; the others wait inactive until they are displayed.
    if (!_isStart) gameObject().SetActive(false);
}

void RacePoint::OnDestroy() {
    KSBehaviour::OnDestroy();
    // A running scale tween must not outlive the ring it works on.
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&gameObject());
}

// Each early return leaves the ring standing, so it can be entered again later. A start ring needs
// its race idle, any other ring needs it running.
void RacePoint::OnTriggerEnter(eng::Collider& other) {
    if (other.isTrigger() || !other.gameObject().CompareTag("Player")) return;
    RaceChallenge* race = _raceOwner.get();
    if (!race || _passed) return;
    if (_isStart) {
        // Another race's countdown is on: this start ring waits for it to end.
        const UITimer* label = UITimer::Instance(world());
        if (race->IsRunning() || (label && label->isTimerOn)) return;
        StartChallenge();
    } else if (!race->IsRunning()) {
        return;
    } else if (_isEnd) {
        EndChallenge();
    } else {
        PassThroughPoint();
    }
    DisappearAnimation();
}

void RacePoint::StartChallenge() {
    if (RaceChallenge* race = _raceOwner.get()) race->StartChallenge();
    RaceFeedback::Play(world(), "Ring");
    RaceFeedback::SoftPulse(world());
}

void RacePoint::PassThroughPoint() {
    RaceChallenge* race = _raceOwner.get();
    // When the race refuses the pass there is neither sound nor pulse.
    if (!race || !race->PassPoint(*this)) return;
    RaceFeedback::Play(world(), "Ring");
    RaceFeedback::SoftPulse(world());
}

void RacePoint::EndChallenge() {
    RaceChallenge* race = _raceOwner.get();
    if (!race) return;
    // The finish is counted before the race is asked to end, so the race's verdict already
    // includes this ring.
    race->PassPoint(*this);
    if (!race->EndChallenge()) {
        RaceFeedback::Play(world(), "Fail");
        return;
    }
    PlayEffect(_confettiVFX.get());
    RaceFeedback::Play(world(), "Complete2");
    // The pulses last 0.5 s while this ring goes inactive after 0.25 s, so they are put on the
    // race instead.
    RaceFeedback::CelebrationPulses(*race);
}

void RacePoint::Display() {
    eng::Object& o = gameObject();
    // A shrink still under way would keep pulling the scale to zero against the growth.
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&o);
    // Only an inactive ring starts from zero. One caught half shrunk is still active and grows on
    // from its present size, for example from 0.5 to 1.
    if (!o.activeSelf()) o.transform().setLocalScale(glm::vec3(0));
    o.SetActive(true);
    eng::DOScale(o, 1.f, kScaleTime).SetEase(eng::Ease::OutBack);
}

void RacePoint::Hide() {
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&gameObject());
    gameObject().SetActive(false);
}

void RacePoint::AppearAnimation() {
    Display();
    eng::DOScale(gameObject(), 1.f, kScaleTime).SetEase(eng::Ease::InSine);
}

void RacePoint::DisappearAnimation() {
    eng::Object& o = gameObject();
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&o);
    // The callback holds a reference and not a bare pointer, so a ring destroyed meanwhile is
    // skipped.
    eng::Ref<eng::Object> self = eng::RefOf(&o);
    // Gone once shrunk: a ring of no size keeps no trigger.
    eng::DOScale(o, 0.f, kScaleTime).SetEase(eng::Ease::InSine).OnComplete([self] {
        if (eng::Object* ring = self.get()) ring->SetActive(false);
    });
    PlayEffect(_ringVFX.get());
}

void RacePoint::PlayEffect(eng::ParticleSystem* effect) {
    if (!effect) return;
    // Under the race, so that the shrinking ring does not shrink its effect.
    RaceChallenge* race = _raceOwner.get();
    // Without a race the ring's own parent takes the effect; with neither, it stays where it is.
    eng::Object* holder = race ? &race->gameObject() : gameObject().parent();
    if (holder) effect->gameObject().SetParent(holder, true);
    effect->gameObject().SetActive(true);
    effect->Play();
}
