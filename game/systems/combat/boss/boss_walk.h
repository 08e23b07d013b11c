// BossWalk: a walking boss's stride. It paces between where it stands and a
// point `_walkOffset` away, pausing at each end, turning towards where it
// goes and swinging its legs; it stops where it is once the boss is dead.
#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "combat/boss/boss_enemy.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class BossWalk : public KSBehaviour {
    ENG_TYPE(BossWalk, KSBehaviour)
  public:
    glm::vec3 _walkOffset{0, 0, 20};
    float _speed = 2;
    // Degrees a second.
    float _turnSpeed = 30;
    float _pause = 2;
    // Each swings about its local X, every other one the opposite way.
    std::vector<eng::Ref<eng::Object>> _legs;
    float _legSwing = 20;
    // Strides a second at full speed.
    float _strideRate = 0.8f;

    void Start() override;
    void Update() override;

    static void Reflect(eng::Fields<BossWalk>& f) {
        f("_walkOffset", &BossWalk::_walkOffset)("_speed", &BossWalk::_speed)(
            "_turnSpeed", &BossWalk::_turnSpeed)("_pause", &BossWalk::_pause)(
            "_legs", &BossWalk::_legs)("_legSwing", &BossWalk::_legSwing)("_strideRate",
                                                                          &BossWalk::_strideRate);
    }

  private:
    void SwingLegs(float phase);
    eng::Ref<BossEnemy> _boss;
    glm::vec3 _from{0};
    bool _outbound = true;
    float _waited = 0;
    float _phase = 0;
};
