/*
 * Simulates particles on the CPU. Play and Stop only set flags and counters; Simulate does the
 * work, first ageing and moving live particles, then creating new ones through Emit, which takes
 * its random numbers from rng_. emitting_ says new particles are still due, while playing_ lasts
 * until the final particle of a finished cycle has died. Stop drops both at once, so IsAlive also
 * looks at the particle list.
 */
#include "render/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "render/render_scene.h"
#include "scene/object.h"
#include "scene/world.h"

namespace eng {

void ParticleSystem::Awake() {
    rng_.seed(static_cast<std::uint32_t>(world().rng()()));
}

void ParticleSystem::OnEnable() {
    RenderScene::Install(world()).Join(this);
    // Only this system is started, since child systems have their own OnEnable and playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    LeaveRenderScene(world(), this);
    Stop(false, true);
}

// Applies f to this system and, if asked, to those on descendant objects. Another ParticleSystem
// on the same object is not visited.
template <class F>
void ParticleSystem::ForTree(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren) return;
    for (auto& child : gameObject().children())
        for (auto* ps : child->GetComponentsInChildren<ParticleSystem>()) f(*ps);
}

// The result lies in [0, 1): the largest draw gives 16777215 / 16777216, which a float holds
// exactly, so 1 is never returned.
float ParticleSystem::Random01() {
    // 24 random bits: the same sequence on every standard library.
    return float(rng_() >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) {
        // A system that has stopped emitting passes this check and starts a new cycle, keeping the
        // particles still alive.
        if (ps.playing_ && ps.emitting_) return;
        ps.playing_ = ps.emitting_ = true;
        ps.time_ = 0;
        ps.rateCarry_ = 0;
        ps.burstPending_ = true;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForTree(withChildren, [clear](ParticleSystem& ps) {
        ps.playing_ = ps.emitting_ = false;
        ps.burstPending_ = false;
        if (clear) ps.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (playing_ || !particles_.empty()) return true;
    if (withChildren)
        for (auto& child : gameObject().children())
            for (auto* ps : child->GetComponentsInChildren<ParticleSystem>())
                if (ps->playing_ || !ps->particles_.empty()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    const bool world = simulationSpace == SimulationSpace::World;
    const glm::mat4& toWorld = transform().localToWorld();
    const glm::quat rot = transform().rotation();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        glm::vec3 pos, dir;
        if (shape == ParticleShape::Sphere) {
            // A uniform height z with a uniform angle spreads directions evenly over the sphere,
            // without crowding at the poles.
            float z = 2 * Random01() - 1, phi = glm::two_pi<float>() * Random01();
            float r = std::sqrt(std::max(0.f, 1 - z * z));
            dir = {r * std::cos(phi), r * std::sin(phi), z};
            // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius,
            // which encloses an eighth of the volume.
            pos = dir * shapeRadius * std::cbrt(Random01());
        } else {
            // A point on the base disc; the farther out, the more it leans outwards.
            float frac = std::sqrt(Random01()), phi = glm::two_pi<float>() * Random01();
            glm::vec2 radial{std::cos(phi), std::sin(phi)};
            pos = glm::vec3(radial * frac * shapeRadius, 0);
            // With shapeAngle 25, a particle at the centre goes straight along +Z, one halfway out
            // leans 12.5 degrees and one at the rim nearly 25.
            float lean = glm::radians(std::clamp(shapeAngle, 0.f, 90.f)) * frac;
            dir = {radial * std::sin(lean), std::cos(lean)};
        }
        Particle p;
        // The floor keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
        p.lifetime = std::max(Pick(startLifetime), 1e-4f);
        p.size = Pick(startSize);
        float speed = Pick(startSpeed);
        if (world) {
            p.position = glm::vec3(toWorld * glm::vec4(pos, 1));
            // Rotation only, so the object's scale moves the starting point but does not change
            // the speed.
            p.velocity = rot * dir * speed;
        } else {
            p.position = pos;
            p.velocity = dir * speed;
        }
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.f);
    glm::vec3 g{0, -9.81f * gravityModifier, 0};
    // Local velocities turn with the object, so world-down is rotated into its frame to keep
    // particles falling down.
    if (simulationSpace == SimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    std::erase_if(particles_, [&](Particle& p) {
        p.age += dt;
        if (p.age >= p.lifetime) return true;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        return false;
    });
    if (emitting_) {
        if (burstPending_) {
            Emit(burstCount);
            burstPending_ = false;
        }
        float remaining = dt;
        // Splits the step at cycle ends. With duration 1, time_ 0.75 and dt 0.5, a looping system
        // runs 0.25 to the end, restarts with a burst, then runs the other 0.25.
        while (emitting_ && remaining > 0) {
            float step = duration > 0 ? std::min(remaining, duration - time_) : remaining;
            // The fraction is carried over: rate 10 and a step of 0.25 owe 2.5 particles, so 2
            // come now and the next such step gives 3.
            rateCarry_ += std::max(rateOverTime, 0.f) * step;
            int n = int(rateCarry_);
            rateCarry_ -= float(n);
            Emit(n);
            time_ += step;
            remaining -= step;
            // Without a positive duration the cycle has no end, so the whole step was used above
            // and the burst does not repeat.
            if (duration <= 0) break;
            if (time_ >= duration) {
                if (loop) {
                    time_ = 0;
                    Emit(burstCount);
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World) return p.position;
    return transform().TransformPoint(p.position);
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    return glm::mix(startColor, endColor, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size *
           glm::mix(sizeOverLife.x, sizeOverLife.y, std::clamp(p.age / p.lifetime, 0.f, 1.f));
}

}  // namespace eng
