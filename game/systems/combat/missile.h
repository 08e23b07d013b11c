// Missile: a projectile that first climbs, then homes on the nearest living
// enemy of the current map (without a map, the nearest lockable thing),
// turning its flight at a fixed rate.
#pragma once

#include "combat/projectile.h"

class Damageable;

class Missile : public Projectile {
    ENG_TYPE(Missile, Projectile)
  public:
    enum class Phase : int { GoUp = 0, GoToTarget = 1 };
    static constexpr float kTurnRate = 180;  // degrees per second

    float durationLookUp = 1;
    Phase currentPhase = Phase::GoUp;
    float timeSinceLaunch = 0;

    void SetTarget(Damageable* target);
    Damageable* target() const { return _target.get(); }

    void Update() override;

    // Turns the flight towards `direction` by at most `rotSpeed` degrees, the
    // speed kept; the forward axis follows the new heading.
    void OrientTowardDir(const glm::vec3& direction, float rotSpeed);
    // The nearest living enemy of the map (the earlier on equal distances);
    // the current target is kept when the map has no enemies at all. With no
    // map at all, the lockable things (the sandbox's dummies) stand in.
    void ComputeTarget();

    static void Reflect(eng::Fields<Missile>& f) { f("durationLookUp", &Missile::durationLookUp); }

  private:
    eng::Ref<Damageable> _target;
};
