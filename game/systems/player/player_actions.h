// PlayerActions: the jump and crouch entry points of the player, which the
// on-screen buttons and scripts call: the player machine first, then the
// controller machine, so the controller state that handles the press is the
// one the player state has just chosen. On a keyboard, Space jumps and Left
// Shift or C crouches while the game is playing; a key that the HUD's button
// manager binds is left to it while the HUD is up, so one press acts once.
#pragma once

#include "core/ks_behaviour.h"

class PlayerActions : public KSBehaviour {
    ENG_TYPE(PlayerActions, KSBehaviour)
  public:
    bool readKeys = true;

    void OnJumpPressed();
    void OnCrouchPressed();

    void Update() override;

    static void Reflect(eng::Fields<PlayerActions>& f) { f("readKeys", &PlayerActions::readKeys); }
};
