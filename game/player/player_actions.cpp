/*
 * Passes a jump or crouch press to the player states first and then to the controller states,
 * skipping whichever manager the object lacks. Update polls the keyboard and goes through the same
 * two methods as any other caller, so the order holds for keys too.
 */
#include "player/player_actions.h"

#include "core/game.h"
#include "platform/input.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/object.h"
#include "scene/world.h"

void PlayerActions::OnJumpPressed() {
    if (auto* players = gameObject().GetComponent<StatePlayerManager>()) players->OnInputJump();
    if (auto* controllers = gameObject().GetComponent<StateControllerManager>())
        controllers->OnInputJump();
}

void PlayerActions::OnCrouchPressed() {
    if (auto* players = gameObject().GetComponent<StatePlayerManager>()) players->OnInputCrouch();
    if (auto* controllers = gameObject().GetComponent<StateControllerManager>())
        controllers->OnInputCrouch();
}

void PlayerActions::Update() {
    auto* keys = world().Get<eng::Input>();
    if (!keys || !readKeys) return;
    // The keyboard stands in for the on-screen buttons, shown only in play.
    Game* g = game();
    // Without a game there is no state to check, and the keys work.
    if (g && g->state() != Game::States::Playing && g->state() != Game::States::Win) return;
    if (keys->GetKeyDown("Space")) OnJumpPressed();
    if (keys->GetKeyDown("Left Shift") || keys->GetKeyDown("C")) OnCrouchPressed();
}
