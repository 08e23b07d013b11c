/*
 * Looks up the sprite for the player's state and writes it to the image, once on waking and once
 * after a short delay. UpdateUI is virtual, so both refreshes run a subclass's version.
 */
#include "player/ui/ui_change_icon_from_player_state.h"

#include "player/ui/player_jump_watch.h"

void UIChangeIconFromPlayerState::Awake() {
    KSBehaviour::Awake();
    UpdateUI();
    InvokeCallback(kLateRefresh, [this] { UpdateUI(); });
}

void UIChangeIconFromPlayerState::UpdateUI() {
    if (!iconComponent) {
        world().log().Error("null icon component");
        return;
    }
    SetIcon(PlayerJumpWatch::CurrentPlayerState(world()));
}

void UIChangeIconFromPlayerState::SetIcon(EPlayerState state) {
    auto it = spriteAssociatedToState.find(state);
    if (it != spriteAssociatedToState.end()) SetSprite(it->second);
}

void UIChangeIconFromPlayerState::SetSprite(const std::string& sprite) {
    if (eng::Image* img = iconComponent.get()) img->sprite = sprite;
}
