#include "combat/drops/pet_follower.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "tween/transform_tweens.h"

glm::quat PetFollower::Heading(const eng::Object& o) const {
    const glm::vec3 f = o.transform().forward();
    const glm::vec2 flat(f.x, f.z);
    if (glm::dot(flat, flat) < 1e-8f) return transform().rotation();
    return glm::angleAxis(std::atan2(flat.x, flat.y), glm::vec3(0, 1, 0));
}

void PetFollower::Update() {
    const float dt = world().time().deltaTime;
    eng::Object* t = target.get();
    if (t && glm::distance(t->transform().position(), transform().position()) > kHoldDistance) {
        const float move = std::clamp(kMoveRate * dt, 0.f, 1.f);
        const float turn = std::clamp(kTurnRate * dt, 0.f, 1.f);
        transform().setPosition(glm::mix(transform().position(), t->transform().position(), move));
        // Towards the target's heading only: the drone stays level while the
        // player's body tilts into a flight.
        transform().setRotation(glm::slerp(transform().rotation(), Heading(*t), turn));
        TiltVisual(kTiltDegrees);
    } else {
        TiltVisual(0);
    }
}

void PetFollower::TiltVisual(float degrees) {
    eng::Object* v = visual.get();
    if (!v) return;
    // A fresh ease every frame keeps the model easing towards the latest goal.
    _tilt.Kill();
    _tilt = eng::DOLocalRotateQuaternion(
        *v, glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)), kTiltTime);
}
