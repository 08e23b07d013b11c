// Dropable: one currency piece. After its burst it spins and flies a
// quadratic Bezier arc into the companion drone, whose moving position is the
// arc's end, and pays 1 on arrival.
#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>

#include "core/ks_behaviour.h"

class Dropable : public KSBehaviour {
    ENG_TYPE(Dropable, KSBehaviour)
  public:
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kArcRise = 3;
    static constexpr float kSpinPeriod = 0.55f;

    // Stops the burst, spins on all axes and starts the flight.
    void JumpToPlayer(eng::Object& drop);
    // The flight, stepped once per frame; `onComplete` (may be empty) runs on arrival.
    void JumpInBagRoutine(eng::Object& drop, std::function<void()> onComplete);

    bool IsFlying() const { return _flying; }

    void Update() override;
    void OnDestroy() override;

    // Pieces alive now (bursting or flying), and pieces that reached the drone
    // since the process started.
    static int LiveCount() { return s_live; }
    static std::int64_t ArrivedCount() { return s_arrived; }

    void Awake() override;

  private:
    // Where the piece is flying to: the companion, else the player, else where it is.
    glm::vec3 CompanionPosition() const;
    void Arrive();

    bool _flying = false;
    bool _counted = false;
    bool _started = false;
    glm::vec3 _a{0}, _b{0};
    float _t = 0;
    std::function<void()> _onComplete;

    static int s_live;
    static std::int64_t s_arrived;
};
