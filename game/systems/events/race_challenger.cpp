/*
 * Plays the rival who offers the player a race and then flies the course. Touching its trigger
 * shows the proposal; StartRace equips the armor and schedules TakeOff, which reveals the rings
 * and sets the spline follower moving. Update turns it towards its flying pose and ends the
 * attempt at the finish. Reset is the common way back to standing at the start, used on waking, on
 * leaving the Playing state and after finishing, and it switches the rival off once the race is
 * won.
 */
#include "events/race_challenger.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "armor/armor_suit_handler.h"
#include "core/game_flow.h"
#include "events/race_challenge.h"
#include "events/ui_race_challenger_proposal.h"
#include "scene/object.h"

bool RaceChallenger::IsPlayer(const eng::Collider& other) {
    return !other.isTrigger() && other.gameObject().CompareTag("Player");
}

void RaceChallenger::Awake() {
    KSBehaviour::Awake();
    // The first trigger collider serves as the offer zone; solid ones are passed over.
    for (eng::Collider* c : gameObject().GetComponents<eng::Collider>())
        if (c->isTrigger()) {
            _triggerCollider = eng::RefOf(c);
            break;
        }
    _armorSuitHandler = eng::RefOf(gameObject().GetComponentInChildren<ArmorSuitHandler>(true));
    _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>(true));
    if (GameFlow* g = game())
        if (auto* e = g->stateChanged())
            _stateListener = e->AddListener([this](GameFlow::States s) {
                if (s != GameFlow::States::Playing) Reset();
            });
    if (RaceChallenge* r = _raceChallenge.get())
        _winListener = r->OnSuccesfullyEndChallenge.AddListener([this] { OnPlayerWin(); });
    // Comes last because it uses the references gathered above.
    Reset();
}

void RaceChallenger::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (GameFlow* g = game(); g && _stateListener)
        if (auto* e = g->stateChanged()) e->RemoveListener(_stateListener);
    if (RaceChallenge* r = _raceChallenge.get())
        r->OnSuccesfullyEndChallenge.RemoveListener(_winListener);
}

void RaceChallenger::Reset() {
    // Stops a take-off still waiting, which would otherwise launch the rival after it was put
    // back.
    if (_takeOff) StopCallback(_takeOff);
    _takeOff = 0;
    if (eng::SplineFollower* f = _splineFollower.get()) f->follow = false;
    RaceChallenge* race = _raceChallenge.get();
    if (race && race->LoadRaceComplete()) {
        // Closes the proposal only when it is this rival's, since another one may be using the
        // pop-up.
        if (UIRaceChallengerProposal* ui = UIRaceChallengerProposal::Find(world());
            ui && ui->raceManaged() == this)
            ui->Show(false);
        _hasRaceStarted = _isRaceFinished = false;
        // The follower may carry it from a parent object: that one stays put too.
        gameObject().SetActive(false);
        return;
    }
    // Also cancels rings still queued by DisplayAllPoints.
    if (race) race->HideAllPoints();
    if (eng::SplineFollower* f = _splineFollower.get()) {
        f->setPosition(0);
        f->follow = false;
        f->track.reset();
        f->speed = 0;
        // Follower and rival both return to local zero: the flight moves the one, and Update turns
        // the other.
        f->transform().setLocalPosition(glm::vec3(0));
        f->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    }
    transform().setLocalPosition(glm::vec3(0));
    transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    if (eng::Collider* c = _triggerCollider.get()) c->setEnabled(true);
    // With the trigger enabled again and these flags clear, the player can get a new offer.
    _hasTriggeredStart = _hasRaceStarted = _isRaceFinished = false;
    if (eng::Animator* a = _animator.get()) {
        a->SetBool("Grounded", true);
        a->SetBool("IsFlying", false);
    }
    if (ArmorSuitHandler* h = _armorSuitHandler.get()) h->ActivateBoosters(false);
}

void RaceChallenger::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other) || _hasTriggeredStart) return;
    if (UIRaceChallengerProposal* ui = UIRaceChallengerProposal::Find(world())) {
        ui->SetRaceManaged(*this);
        ui->Show(true);
    }
}

void RaceChallenger::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    // Walking away turns the offer down.
    if (UIRaceChallengerProposal* ui = UIRaceChallengerProposal::Find(world());
        ui && ui->raceManaged() == this && ui->IsShown())
        ui->Show(false);
}

void RaceChallenger::StartRace() {
    // Keeps a second acceptance from scheduling another take-off; Reset clears the flag.
    if (_hasTriggeredStart) return;
    _hasTriggeredStart = true;
    if (eng::Collider* c = _triggerCollider.get()) c->setEnabled(false);
    if (ArmorSuitHandler* h = _armorSuitHandler.get()) h->EquipArmor(true);
    _takeOff = InvokeCallback(
        TAKE_OFF_DELAY, [this] { TakeOff(); }, true);
}

void RaceChallenger::TakeOff() {
    // The callback has fired, so Reset has nothing left to stop.
    _takeOff = 0;
    _hasRaceStarted = true;
    if (RaceChallenge* race = _raceChallenge.get()) race->DisplayAllPoints(RING_DISPLAY_INTERVAL);
    if (eng::SplineFollower* f = _splineFollower.get()) {
        f->track = _splineComputer;
        f->speed = _flySpeed;
        f->setPosition(0);
        f->follow = true;
    }
    if (eng::Animator* a = _animator.get()) {
        a->SetBool("Grounded", false);
        a->SetBool("IsFlying", true);
    }
    if (ArmorSuitHandler* h = _armorSuitHandler.get()) h->ActivateBoosters(true);
}

void RaceChallenger::Update() {
    if (!_hasRaceStarted || _isRaceFinished) return;
    if (const eng::Object* d = _desiredFlyRotation.get()) {
        const glm::quat from = transform().localRotation();
        const glm::quat to = d->transform().localRotation();
        const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
        const float step = _flyRotationSpeed * world().time().deltaTime;
        // Turns at a steady rate: with 90 degrees left, 180 a second over 0.02 s is a step of 3.6
        // and a share of 0.04. Tiny angles snap to the target, avoiding a division by zero.
        const float share = angle > 1e-3f ? std::min(1.f, step / angle) : 1.f;
        transform().setLocalRotation(glm::slerp(from, to, share));
    }
    const eng::SplineFollower* f = _splineFollower.get();
    const eng::SplineFollower* end = _endNodeFollower.get();
    // Without a follower or an end marker the rival never finishes by itself.
    if (!f || !end || f->position() < end->position()) return;
    _isRaceFinished = true;
    world().log().Info("[RaceChallenger] " + gameObject().name() + " reached the finish");
    // Runs before Reset, which reads the stored result; the player's ring count decides the
    // outcome, not the rival's arrival.
    if (RaceChallenge* race = _raceChallenge.get()) race->EndChallenge();
    Reset();
}

float RaceChallenger::Progress() const {
    const eng::SplineFollower* f = _splineFollower.get();
    const eng::SplineFollower* end = _endNodeFollower.get();
    if (!f || !_hasRaceStarted) return 0;
    // With the end at 0.8, a position of 0.4 gives 0.5; a missing end, or one at 0, counts as 1
    // and avoids dividing by zero.
    const float finish = end && end->position() > 0 ? end->position() : 1.f;
    return std::clamp(f->position() / finish, 0.f, 1.f);
}

int RaceChallenger::RewardAmount() const {
    const RaceChallenge* r = _raceChallenge.get();
    return r ? r->RewardNutQuantity() : 0;
}
