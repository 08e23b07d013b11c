/*
 * Moves the boss along the ground one frame at a time. Update takes the current end of the path
 * from _outbound and then waits there, turns, or turns and steps. Start has to run first because
 * _from anchors both ends. _phase grows only on frames with a step, so the legs hold their pose
 * through waits and turns and carry on from it.
 */
#include "combat/boss/boss_walk.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "scene/object.h"

void BossWalk::Start() {
    _boss = eng::RefOf(gameObject().GetComponent<BossEnemy>());
    _from = transform().position();
}

void BossWalk::Update() {
    BossEnemy* boss = _boss.get();
    if (boss && boss->isDead()) return;
    const float dt = world().time().deltaTime;
    const glm::vec3 goal = _outbound ? _from + _walkOffset : _from;
    glm::vec3 to = goal - transform().position();
    to.y = 0;
    const float left = glm::length(to);
    if (left < 0.05f) {
        _waited += dt;
        if (_waited >= _pause) {
            _waited = 0;
            _outbound = !_outbound;
        }
        SwingLegs(_phase);
        return;
    }
    // Turn first, then walk the way it faces.
    const float want = glm::degrees(std::atan2(to.x, to.z));
    const float now = transform().eulerAngles().y;
    // Takes the short way round: want 170 and now -170 differ by 340, which becomes -20.
    float turn = std::remainder(want - now, 360.f);
    const float maxTurn = _turnSpeed * dt;
    turn = std::clamp(turn, -maxTurn, maxTurn);
    transform().setRotation(eng::EulerToQuat({0, now + turn, 0}));
    // Still over 10 degrees off after this frame's turn, so no step.
    if (std::abs(std::remainder(want - now - turn, 360.f)) > 10) return;
    // Capped at what is left, so a long frame lands on the goal, not past it.
    const float step = std::min(left, _speed * dt);
    transform().setPosition(transform().position() + to / left * step);
    _phase += _strideRate * dt * glm::two_pi<float>();
    SwingLegs(_phase);
}

void BossWalk::SwingLegs(float phase) {
    for (size_t i = 0; i < _legs.size(); ++i)
        if (eng::Object* leg = _legs[i].get()) {
            const float sign = i % 2 ? -1.f : 1.f;
            leg->transform().setLocalRotation(
                eng::EulerToQuat({sign * _legSwing * std::sin(phase), 0, 0}));
        }
}
