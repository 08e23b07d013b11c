/*
 * Advances a share of the track's length by speed and frame time, then samples the track there and
 * writes the object's transform. Start, Update and setPosition all go through Place; setDistance
 * converts to a share first. When not looping, ended_ latches an arrival so onEnd stays quiet
 * until the follower leaves the end or is repositioned.
 */
#include "spline/spline_follower.h"

#include <algorithm>
#include <cmath>

#include "scene/object.h"
#include "scene/world.h"

namespace eng {

void SplineFollower::setPosition(float t) {
    const SplineTrack* tr = track.get();
    t_ = tr && tr->closed ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
    ended_ = false;
    Place();
}

float SplineFollower::distance() const {
    const SplineTrack* tr = track.get();
    return tr ? t_ * tr->length() : 0.f;
}

void SplineFollower::setDistance(float d) {
    const SplineTrack* tr = track.get();
    const float len = tr ? tr->length() : 0.f;
    setPosition(len > 0 ? d / len : 0.f);
}

void SplineFollower::Place() {
    const SplineTrack* tr = track.get();
    if (!tr) return;
    const SplineSample s = tr->Evaluate(t_);
    transform().setPosition(s.position);
    if (!orientToTangent) return;
    const glm::vec3 ahead = speed < 0 ? -s.tangent : s.tangent;
    glm::vec3 up(0, 1, 0);
    // Looking straight up or down, the Y axis is parallel to the view and fixes no roll, so use Z.
    if (std::abs(glm::dot(ahead, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    transform().setRotation(glm::quatLookAtLH(ahead, up));
}

void SplineFollower::Start() {
    Place();
}

void SplineFollower::Update() {
    const SplineTrack* tr = track.get();
    if (!follow || !tr) return;
    const float len = tr->length();
    if (len <= 0) return;
    // 5 units per second for 0.02 s on a length of 50 adds 0.002.
    t_ += speed * world().time().deltaTime / len;
    bool reached = false;
    if (loop) {
        if (t_ >= 1 || t_ < 0) {
            t_ -= std::floor(t_);
            reached = true;
        }
    } else if (t_ >= 1 || t_ <= 0) {
        // Resting at an end: tell once per arrival.
        const bool atStart = t_ <= 0;
        t_ = atStart ? 0.f : 1.f;
        const bool movingOut = atStart ? speed < 0 : speed > 0;
        if (movingOut && !ended_) {
            ended_ = true;
            reached = true;
        }
    } else {
        ended_ = false;
    }
    Place();
    // Comes last, so listeners see the object already placed and a position they set stays.
    if (reached) onEnd.Invoke();
}

}  // namespace eng
