/*
 * Carries a piece from the end of its burst to the payout. JumpToPlayer swaps the burst tweens for
 * an endless spin and arms the flight, Update advances it, and Arrive pays once _t reaches
 * kFlightTime. The start and control point are fixed on the first flight frame, while the end is
 * read anew each frame to follow a moving companion.
 */
#include "combat/drops/dropable.h"

#include "combat/combat_sounds.h"
#include "combat/damageable.h"
#include "combat/drops/pet_follower.h"
#include "combat/player_combat.h"
#include "core/data_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"
#include "ui/bezier_curve.h"

int Dropable::s_live = 0;
std::int64_t Dropable::s_arrived = 0;

void Dropable::Awake() {
    KSBehaviour::Awake();
    // The flag pairs each increment of s_live with one decrement, even if Awake or OnDestroy runs
    // twice.
    if (!_counted) {
        _counted = true;
        ++s_live;
    }
}

void Dropable::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (_counted) {
        _counted = false;
        --s_live;
    }
    // The spin loops without end, so it has to be killed with the piece.
    if (auto* tweens = world().Get<eng::TweenSystem>()) tweens->KillTweensOf(&gameObject());
}

void Dropable::JumpToPlayer(eng::Object& drop) {
    eng::TweenSystem::Install(world()).KillTweensOf(&drop);
    eng::DOLocalRotate(drop, {0, 180, 360}, kSpinPeriod, eng::RotateMode::LocalAxisAdd)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Incremental);
    JumpInBagRoutine(drop, nullptr);
}

void Dropable::JumpInBagRoutine(eng::Object&, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    _flying = true;
    _started = false;
}

glm::vec3 Dropable::CompanionPosition() const {
    if (PetFollower* pet = PlayerCombat::Pet(world())) return pet->transform().position();
    Damageable* p = PlayerCombat::Body(world());
    return p ? p->transform().position() : transform().position();
}

void Dropable::Update() {
    if (!_flying) return;
    if (!_started) {
        _started = true;
        gameObject().SetParent(nullptr, true);
        _a = transform().position();
        const glm::vec3 c = CompanionPosition();
        // Control point halfway across and 3 above the start. With both ends at height 1 it sits
        // at 4, and the curve peaks at 2.5.
        _b = glm::vec3((_a.x + c.x) * 0.5f, _a.y + kArcRise, (_a.z + c.z) * 0.5f);
        _t = 0;
    }
    if (_t < kFlightTime) {
        transform().setPosition(
            BezierCurve::QuadraticCurve(_a, _b, CompanionPosition(), _t / kFlightTime));
        _t += world().time().deltaTime;
        return;
    }
    Arrive();
}

void Dropable::Arrive() {
    _flying = false;
    ++s_arrived;
    // Without a data manager the piece still counts as arrived but pays nothing.
    if (DataManager* dm = dataManager()) dm->AddCurrencySoft(1);
    world().Destroy(&gameObject());
    if (_onComplete) _onComplete();
    CombatSounds::PlayVaried(world(), "PickUpItems");
}
