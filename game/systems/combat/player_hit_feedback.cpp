/*
 * The player's damage events and current life are merged into one opacity for the edge image. A
 * hit sets a value to 1 that Update fades out, low life adds a pulse timed by a beat clock, and
 * the stronger of the two is drawn.
 */
#include "combat/player_hit_feedback.h"

#include <algorithm>
#include <cmath>

#include "camera/cam.h"
#include "combat/damageable.h"
#include "combat/player_combat.h"
#include "scene/object.h"
#include "services/ks_manager.h"

void PlayerHitFeedback::Start() {
    if (!vignette) vignette = eng::RefOf(gameObject().GetComponent<eng::Image>());
    Listen();
}

void PlayerHitFeedback::Listen() {
    // A set reference means the listener is already attached, so Update can call this each frame
    // until a player body exists.
    if (_body) return;
    Damageable* body = PlayerCombat::Body(world());
    if (!body) return;
    _body = eng::RefOf(body);
    body->OnTakeDamage.AddListener([this](Damageable&, Damageable*) { OnPlayerHit(); }, this);
}

void PlayerHitFeedback::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (Damageable* b = _body.get()) b->OnTakeDamage.RemoveListener(this);
}

void PlayerHitFeedback::OnPlayerHit() {
    _hit = 1;
    _hits += 1;
    if (CamTPS* c = cam()) c->CamShakeMini();
}

void PlayerHitFeedback::Update() {
    Listen();
    const float dt = world().time().deltaTime;
    _hit = std::max(0.f, _hit - dt / kHitFade);
    const Damageable* b = _body.get();
    const bool low = b && !b->IsDead() && b->LifeMax() > 0 && b->Life() < b->LifeMax() * kLowLife;
    float pulse = 0;
    if (low) {
        // The first beat sounds as the warning starts.
        if (!_lowLife) _beatClock = kBeatPeriod;
        _beatClock += dt;
        if (_beatClock >= kBeatPeriod) {
            // Keeps the time past the beat, so a clock at 0.95 goes on from 0.05 and the rhythm
            // does not drift with the frame rate.
            _beatClock = std::fmod(_beatClock, kBeatPeriod);
            _beats += 1;
            KSManager* ks = ksManager();
            if (ks && ks->soundManager) ks->soundManager->PlayEffect("Heartbeat", 1, "", 0.03f);
        }
        // Strongest on the beat, easing off until the next.
        const float phase = _beatClock / kBeatPeriod;
        // The opacity is 0.4 on the beat, 0.205 halfway and close to 0.14 just before the next.
        pulse = kPulseAlpha * (0.35f + 0.65f * (1 - phase) * (1 - phase));
    }
    _lowLife = low;
    _alpha = std::max(_hit * kHitAlpha, pulse);
    if (eng::Image* img = vignette.get()) {
        img->color.a = _alpha;
    }
}
