// TargetDummy: a practice target for the sandbox. It has health (with its
// bar drawn by a LifeBar), is lockable through the EntityTargetableTPS on its
// object, may walk a short back-and-forth, tips over when it dies (leaving
// the target list) and stands up again after `respawnDelay` seconds.
#pragma once

#include <glm/vec3.hpp>

#include "combat/damageable.h"
#include "scene/ref_fields.h"

class TargetDummy : public Damageable {
    ENG_TYPE(TargetDummy, Damageable)
  public:
    // Walks from where it starts to start + offset and back; zero stands still.
    glm::vec3 patrolOffset{0};
    float patrolSpeed = 2;
    // Zero or less: stays down.
    float respawnDelay = 5;
    // What tips over while it is down (none: nothing moves).
    eng::Ref<eng::Object> visual;

    int deaths() const { return _deaths; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void Die(Damageable* aggressor = nullptr) override;
    // Full life, upright, lockable again.
    void StandUp();

    static void Reflect(eng::Fields<TargetDummy>& f) {
        f("patrolOffset", &TargetDummy::patrolOffset)("patrolSpeed", &TargetDummy::patrolSpeed)(
            "respawnDelay", &TargetDummy::respawnDelay)("visual", &TargetDummy::visual);
    }

  private:
    void Tip(bool down);
    glm::vec3 _start{0};
    float _walked = 0;
    int _deaths = 0;
};
