// SuitBehavior: base of the bonus a suit piece may carry. Removal finds it on
// a dropped piece and destroys it at once, which withdraws the bonus. The
// setter that dresses a wearer hands the bonus its wearer; a suit worn by
// anyone else (the race rival) raises nobody's stats.
#pragma once

#include "armor/suit_wearer.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class SuitBehavior : public KSBehaviour {
    ENG_TYPE(SuitBehavior, KSBehaviour)
  public:
    // Adds the share to `wearer` once; a second call changes nothing.
    // `owner` is the wearer's component, so a gone wearer is never touched.
    void Wear(eng::Component& owner, ISuitWearer& wearer);
    // Takes back exactly what Wear added.
    void TakeOff();
    bool IsWorn() const { return _applied != 0; }

    void OnDestroy() override;

  protected:
    virtual SuitBonus Bonus() const { return SuitBonus::Health; }
    virtual float Share() const { return 0; }

  private:
    eng::Ref<eng::Component> _owner;
    ISuitWearer* _wearer = nullptr;
    float _applied = 0;
};

class SuitBehavior_Attack : public SuitBehavior {
    ENG_TYPE(SuitBehavior_Attack, SuitBehavior)
  public:
    float attackMult = 0.2f;
    static void Reflect(eng::Fields<SuitBehavior_Attack>& f) {
        f("attackMult", &SuitBehavior_Attack::attackMult);
    }

  protected:
    SuitBonus Bonus() const override { return SuitBonus::Attack; }
    float Share() const override { return attackMult; }
};

class SuitBehavior_FlySpeed : public SuitBehavior {
    ENG_TYPE(SuitBehavior_FlySpeed, SuitBehavior)
  public:
    float flySpeedMult = 0.2f;
    static void Reflect(eng::Fields<SuitBehavior_FlySpeed>& f) {
        f("flySpeedMult", &SuitBehavior_FlySpeed::flySpeedMult);
    }

  protected:
    SuitBonus Bonus() const override { return SuitBonus::FlySpeed; }
    float Share() const override { return flySpeedMult; }
};

class SuitBehavior_Health : public SuitBehavior {
    ENG_TYPE(SuitBehavior_Health, SuitBehavior)
  public:
    float healthMult = 0.2f;
    static void Reflect(eng::Fields<SuitBehavior_Health>& f) {
        f("healthMult", &SuitBehavior_Health::healthMult);
    }

  protected:
    SuitBonus Bonus() const override { return SuitBonus::Health; }
    float Share() const override { return healthMult; }
};
