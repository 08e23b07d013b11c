#include "player/player_actions.h"

#include <algorithm>
#include <string_view>

#include "camera/controls/button_manager_tps.h"
#include "camera/controls/controls_bindings.h"
#include "core/game_flow.h"
#include "platform/input.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "scene/object.h"
#include "scene/world.h"

namespace {
// With the HUD up, its button manager presses the buttons of the keys it
// binds; reading those keys here as well would press twice (one Space would
// take a hover straight to the turbo).
bool HudReadsKey(const eng::World& world, std::string_view key) {
    const ButtonManagerTPS* hud = ButtonManagerTPS::Instance(world);
    return hud && hud->isActiveAndEnabled() &&
           std::any_of(kKeyBindings.begin(), kKeyBindings.end(),
                       [key](const KeyBinding& b) { return b.key == key; });
}
}  // namespace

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
    GameFlow* g = game();
    if (g && g->state() != GameFlow::States::Playing && g->state() != GameFlow::States::Win) return;
    auto pressed = [this, keys](std::string_view key) {
        return keys->GetKeyDown(key) && !HudReadsKey(world(), key);
    };
    if (pressed("Space")) OnJumpPressed();
    if (pressed("Left Shift") || pressed("C")) OnCrouchPressed();
}
