// ParticleSystem: emits particles from a sphere or a cone (along the
// object's forward, +Z) in bursts at the start of each cycle and at a steady
// rate, moves them with gravity, fades colour and size over their lives.
// Simulated in Stage::Animation with game time, from a random sequence seeded
// by the World's rng when the component wakes, so runs repeat exactly.
// Drawn as camera-facing soft discs.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "reflect/enum_names.h"
#include "render/blend_mode.h"
#include "scene/component.h"

namespace eng {

enum class ParticleShape { Sphere, Cone };
ENG_ENUM_JSON(ParticleShape, {ParticleShape::Sphere, "sphere"}, {ParticleShape::Cone, "cone"})
// Local: particles move with the object. World: they stay where they were emitted.
enum class SimulationSpace { Local, World };
ENG_ENUM_JSON(SimulationSpace, {SimulationSpace::Local, "local"}, {SimulationSpace::World, "world"})

struct Particle {
    glm::vec3 position;  // in the simulation space
    glm::vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // start size; see ParticleSystem::SizeOf
};

class ParticleSystem : public Component {
    ENG_TYPE(ParticleSystem, Component)
  public:
    // Emission.
    float duration = 5;  // one cycle, seconds
    bool loop = true;
    bool playOnAwake = true;
    int burstCount = 0;       // at the start of every cycle
    float rateOverTime = 10;  // per second while emitting
    int maxParticles = 1000;
    // Particles: [min, max] ranges picked per particle.
    glm::vec2 startLifetime{5, 5};
    glm::vec2 startSpeed{5, 5};
    glm::vec2 startSize{1, 1};
    glm::vec4 startColor{1, 1, 1, 1};  // colour at birth, blending to endColor at death
    glm::vec4 endColor{1, 1, 1, 1};
    glm::vec2 sizeOverLife{1, 1};  // size factor at birth and at death
    float gravityModifier = 0;     // times 9.81 m/s² down
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;  // cone half-angle, degrees
    SimulationSpace simulationSpace = SimulationSpace::Local;
    BlendMode blend = BlendMode::Alpha;

    // Starts a cycle (and its burst) unless already playing; with the
    // systems of the child objects unless told otherwise, so that an effect
    // made of several systems plays as one.
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (up to maxParticles).
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Playing or still showing particles (this one or, by default, a child system).
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float cycleTime() const { return time_; }

    glm::vec3 WorldPosition(const Particle& p) const;
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // One step of `dt` seconds (the RenderScene calls it each frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<ParticleSystem>& f) {
        f("duration", &ParticleSystem::duration);
        f("loop", &ParticleSystem::loop);
        f("playOnAwake", &ParticleSystem::playOnAwake);
        f("burstCount", &ParticleSystem::burstCount);
        f("rateOverTime", &ParticleSystem::rateOverTime);
        f("maxParticles", &ParticleSystem::maxParticles);
        f("startLifetime", &ParticleSystem::startLifetime);
        f("startSpeed", &ParticleSystem::startSpeed);
        f("startSize", &ParticleSystem::startSize);
        f("startColor", &ParticleSystem::startColor);
        f("endColor", &ParticleSystem::endColor);
        f("sizeOverLife", &ParticleSystem::sizeOverLife);
        f("gravityModifier", &ParticleSystem::gravityModifier);
        f("shape", &ParticleSystem::shape);
        f("shapeRadius", &ParticleSystem::shapeRadius);
        f("shapeAngle", &ParticleSystem::shapeAngle);
        f("simulationSpace", &ParticleSystem::simulationSpace);
        f("blend", &ParticleSystem::blend);
    }

  private:
    template <class F>
    void ForTree(bool withChildren, F&& f);
    float Random01();
    float Pick(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }

    std::mt19937 rng_;
    std::vector<Particle> particles_;
    bool playing_ = false, emitting_ = false;
    float time_ = 0;
    float rateCarry_ = 0;  // fraction of a particle owed by the steady rate
    bool burstPending_ = false;
};

}  // namespace eng
