/*
 * Follows the player in and out of a trigger zone and keeps the interact button in step with one
 * listener on the player's interact event. _listening records whether that listener is registered,
 * so entering adds it once and StopListening removes it once.
 */
#include "interaction/interractable.h"

#include "camera/controls/button_manager_tps.h"
#include "physics/collider.h"
#include "player/player_tps.h"

namespace {
void ShowInterractButton(const eng::World& world, bool show) {
    if (ButtonManagerTPS* b = ButtonManagerTPS::Instance(world)) b->SetInterract(show);
}
}  // namespace

bool Interractable::IsPlayerCollider(const eng::Collider& other) {
    return !other.isTrigger() && other.gameObject().CompareTag("Player");
}

void Interractable::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayerCollider(other) || !interractable || _listening) return;
    PlayerTPS* p = player();
    if (!p) return;
    ShowInterractButton(world(), true);
    // Called through the virtual, so the most derived action runs.
    p->OnInterractEffect.AddListener([this] { Interract(); }, this);
    _listening = true;
}

void Interractable::OnTriggerExit(eng::Collider& other) {
    if (!IsPlayerCollider(other)) return;
    Exit();
}

// Resets the button itself, because StopListening returns early when the thing has already stopped
// listening.
void Interractable::Exit() {
    ShowInterractButton(world(), false);
    StopListening();
}

void Interractable::StopListening() {
    // Makes repeated calls do nothing, as when an opened chest has stopped listening and the
    // player then leaves its zone.
    if (!_listening) return;
    _listening = false;
    if (PlayerTPS* p = player()) p->OnInterractEffect.RemoveListener(this);
    ShowInterractButton(world(), false);
}

void Interractable::OnDestroy() {
    KSBehaviour::OnDestroy();
    StopListening();
}
