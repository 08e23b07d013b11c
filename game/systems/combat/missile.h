// Missile: a projectile that first climbs, then homes, turning its flight at a
// fixed rate. The player's missiles hunt the nearest living enemy of the
// current map (without a map, the nearest lockable thing); an enemy's missiles
// hunt what their shooter aimed at, the player. None homes on its owner.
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
    // What the shooter aimed at when it fired (the spawner hands it over).
    void SetShooterTarget(Damageable* target);
    // Fired by someone who is not the player: it hunts the shooter's target.
    bool FiredByEnemy() const;

    void Update() override;

    // Turns the flight towards `direction` by at most `rotSpeed` degrees, the
    // speed kept; the forward axis follows the new heading.
    void OrientTowardDir(const glm::vec3& direction, float rotSpeed);
    // The player's: the nearest living enemy of the map (the earlier on equal
    // distances); the current target is kept when the map has no enemies at
    // all. With no map at all, the lockable things (the sandbox's dummies)
    // stand in. An enemy's: the shooter's target, else the player.
    void ComputeTarget();

    static void Reflect(eng::Fields<Missile>& f) { f("durationLookUp", &Missile::durationLookUp); }

  private:
    bool Hunts(const Damageable* d) const;

    eng::Ref<Damageable> _target;
    eng::Ref<Damageable> _shooterTarget;
};
