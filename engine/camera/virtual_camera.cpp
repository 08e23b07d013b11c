/*
 * Works out a camera's pose in a fixed order: body position, aim, write-back to the transform,
 * then noise. The stateValid_ flag links one update to the next: while it is false the pose snaps
 * to its goal, and each update sets it so that the following one can damp. Noise stays out of the
 * transform because the next update starts from there and would otherwise pile wobble on wobble.
 */
#include "camera/virtual_camera.h"

#include <cmath>

#include "camera/camera_system.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

namespace {

// Facing along `dir`, world up kept up; `fallback` when there is no direction.
glm::quat Aim(const glm::vec3& dir, const glm::quat& fallback) {
    if (glm::dot(dir, dir) < 1e-12f) return fallback;
    glm::vec3 f = glm::normalize(dir);
    glm::vec3 up(0, 1, 0);
    // Looking straight up or down leaves world up parallel to f, with no usable side axis, so the
    // fallback's up is tried. If that is parallel too, +Z works, since f is then nearly vertical.
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = fallback * glm::vec3(0, 1, 0);
    if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    return glm::quatLookAtLH(f, up);
}

}  // namespace

FramingFollower* VirtualCamera::framing() const {
    auto* f = gameObject().GetComponent<FramingFollower>();
    return f && f->enabled() ? f : nullptr;
}

NoiseStage* VirtualCamera::noise() const {
    auto* n = gameObject().GetComponent<NoiseStage>();
    return n && n->enabled() ? n : nullptr;
}

void VirtualCamera::OnEnable() {
    // A camera that comes back must not damp from the pose it had before it was disabled.
    stateValid_ = false;
    CameraSystem::Install(world()).Add(this);
}

void VirtualCamera::OnDisable() {
    live_ = false;
    if (auto* sys = world().Get<CameraSystem>()) sys->Remove(this);
}

void VirtualCamera::Prioritize() {
    if (auto* sys = world().Get<CameraSystem>()) activation_ = sys->NextActivation();
}

void VirtualCamera::UpdateState(float dt, float aspect) {
    Transform& tr = transform();
    glm::vec3 pos = tr.position();
    glm::quat rot = tr.rotation();
    const float fov = lens.fieldOfView;

    Object* target = follow.get();
    Object* aimAt = lookAt.get();
    FramingFollower* body = target ? framing() : nullptr;

    if (body) {
        const Transform& tt = target->transform();
        const glm::vec3 followPoint = tt.position() + tt.rotation() * body->trackedObjectOffset;
        if (aimAt) {
            // Behind the follow target as seen from the look-at point; a couple of
            // passes settle an off-centre framing.
            const glm::vec3 look = aimAt->transform().position();
            // First guess for the passes below: aim from the follow point, or from the current
            // position if the two targets coincide, or else keep the present rotation.
            rot = Aim(look - followPoint, Aim(look - pos, rot));
            for (int i = 0; i < 2; ++i)
                rot = Aim(look - body->DesiredPosition(followPoint, rot, fov, aspect), rot);
        }
        const glm::vec3 desired = body->DesiredPosition(followPoint, rot, fov, aspect);
        pos = stateValid_ ? body->Damp(pos, desired, rot, dt) : desired;
    }
    if (aimAt) {
        // Aimed from the damped position, so the turn matches where the camera stands now, not
        // where it is heading.
        const glm::quat want = Aim(aimAt->transform().position() - pos, rot);
        // Starts from the last computed rotation, because the body step may already have set rot
        // to its undamped aim and the lag would be lost.
        const glm::quat was = stateValid_ ? state_.rotation : rot;
        rot = stateValid_ ? glm::slerp(was, want, DampFactor(lookAtDamping, dt)) : want;
    }
    if (body || aimAt) tr.setPositionAndRotation(pos, rot);

    state_ = CameraState{pos, rot, fov};
    noisy_ = state_;
    if (NoiseStage* n = noise()) {
        // The clock runs even at zero gain, so the wobble has moved on when the gain is raised
        // again.
        n->Advance(dt);
        if (n->amplitudeGain == 0) {
            stateValid_ = true;
            return;
        }
        glm::vec3 dp, dr;
        n->Sample(dp, dr);
        // The position offset is in camera axes and needs rot to reach world space; the rotation
        // offset is multiplied on the right for the same reason.
        noisy_.position += rot * dp;
        noisy_.rotation = glm::normalize(rot * EulerToQuat(dr));
    }
    stateValid_ = true;
}

}  // namespace eng
