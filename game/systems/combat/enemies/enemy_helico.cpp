/*
 * Keeps the rotors turning with endless tweens and hands the helicopter over to physics when it
 * dies. Die sets off the first blast in the air and lets the body fall; the collision that ends
 * the fall calls Explode again, this time destroying the object.
 */
#include "combat/enemies/enemy_helico.h"

#include "combat/enemies/enemy_explosion.h"
#include "core/utils/ks_scene_object_extensions.h"
#include "physics/physics_types.h"
#include "services/ks_manager.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

namespace {
// An endless, even turn of `euler` degrees about the object's own axes.
eng::Tween Spin(eng::Object& o, const glm::vec3& euler, float period) {
    // Each loop adds a full turn at constant speed, so the restart does not show: a period of 0.5
    // makes two turns a second.
    return eng::DOLocalRotate(o, euler, period, eng::RotateMode::LocalAxisAdd)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}
}  // namespace

void EnemyHelico::Awake() {
    Enemy::Awake();
    _visual = eng::RefOf(KsSceneObjectExtensions::GetChildObjectByNameRec(gameObject(), "Visual"));
    eng::TweenSystem::Install(world());
    if (eng::Object* r = _mainRotor.get()) _mainSpin = Spin(*r, {0, 360, 0}, kMainRotorTurn);
    if (eng::Object* r = _tailRotor.get()) _tailSpin = Spin(*r, {360, 0, 0}, kTailRotorTurn);
}

void EnemyHelico::Die(Damageable* aggressor) {
    Enemy::Die(aggressor);
    if (eng::ParticleSystem* fx = _deathFireVFX.get()) fx->Play();
    if (KSManager* ks = ksManager(); ks && ks->soundManager)
        ks->soundManager->PlayEffect("HelicopterFalling", 1, "", 0.03f);
    // The agent goes off before the body becomes dynamic, so that it does not steer against the
    // fall. This also ends the wandering, since UpdateMovement skips a disabled agent.
    if (eng::NavMeshAgent* nav = agent.get()) nav->setEnabled(false);
    if (eng::Rigidbody* rb = rigidbody.get()) {
        rb->setIsKinematic(false);
        rb->setUseGravity(true);
        rb->setFreezeRotation(false);
        rb->setConstraints(eng::kConstraintsNone);
    }
    if (eng::Object* v = _visual.get()) _fallSpin = Spin(*v, {0, 360, 360}, kFallSpinTurn);
    Explode(false);
}

void EnemyHelico::Explode(bool destroy) {
    // Collisions of a living helicopter reach this method too and must do nothing.
    if (!_isDead) return;
    EnemyExplosion::CamShake(world(), 0.5f, 0.5f);
    // The blast comes from the body, which sits above the origin.
    const eng::Object* body = _visual.get();
    const glm::vec3 at = body ? body->transform().position() : transform().position();
    EnemyExplosion::Spawn(world(), _damageZone, at, _damageOnExplosion, _explosionDuration,
                          _explosionRadius);
    if (destroy) world().Destroy(&gameObject());
}

void EnemyHelico::OnCollisionEnter(const eng::Collision& collision) {
    // Shots that hit the falling wreck do not set off the crash.
    if (collision.gameObject && collision.gameObject->CompareTag("Projectile")) return;
    // A falling helicopter only crashes once.
    if (gameObject().destroying()) return;
    Explode(true);
}

void EnemyHelico::OnDestroy() {
    Enemy::OnDestroy();
    // Endless tweens do not finish by themselves, so they are killed along with the object they
    // turn.
    _mainSpin.Kill();
    _tailSpin.Kill();
    _fallSpin.Kill();
}
