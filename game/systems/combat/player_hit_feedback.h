// PlayerHitFeedback: what the screen does when the player is hurt. On the
// HUD's full-screen edge image: a hit flashes the edge red and gives the
// camera a small shake; below a quarter of life the edge pulses and a
// heartbeat sounds, until life rises again or the player dies.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref.h"
#include "scene/ref_fields.h"
#include "ui/image.h"

class Damageable;

class PlayerHitFeedback : public KSBehaviour {
    ENG_TYPE(PlayerHitFeedback, KSBehaviour)
  public:
    static constexpr float kHitFade = 0.45f;    // seconds for a hit's red edge to go
    static constexpr float kHitAlpha = 0.5f;    // the edge's opacity at the hit
    static constexpr float kLowLife = 0.25f;    // share of life below which the warning runs
    static constexpr float kBeatPeriod = 0.9f;  // seconds between heartbeats
    static constexpr float kPulseAlpha = 0.4f;  // the warning edge's opacity at its peak

    // The edge image (this object's Image when none is set).
    eng::Ref<eng::Image> vignette;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The edge's opacity this frame, and whether the low-life warning runs.
    float edgeAlpha() const { return _alpha; }
    bool lowLife() const { return _lowLife; }
    int heartbeats() const { return _beats; }
    // Hits on the player seen so far.
    int hits() const { return _hits; }

    void OnPlayerHit();

    static void Reflect(eng::Fields<PlayerHitFeedback>& f) {
        f("vignette", &PlayerHitFeedback::vignette);
    }

  private:
    void Listen();

    eng::Ref<Damageable> _body;
    float _hit = 0;        // 1 at a hit, fading to 0
    float _beatClock = 0;  // time since the last heartbeat
    float _alpha = 0;
    bool _lowLife = false;
    int _beats = 0;
    int _hits = 0;
};
