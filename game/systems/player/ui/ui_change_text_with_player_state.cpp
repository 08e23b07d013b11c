/*
 * Keeps a text label in step with the player's state, the jump and the armor. Events and ground
 * changes only mark the caption dirty, and LateUpdate then rewrites it. Start and the delayed
 * callback refresh it directly.
 */
#include "player/ui/ui_change_text_with_player_state.h"

void UIChangeTextWithPlayerState::Awake() {
    KSBehaviour::Awake();
    _watch.SubscribeEquip(world(), this, [this] { OnEquipArmor(); });
    InvokeCallback(kLateRefresh, [this] { UpdateUI(); });
}

void UIChangeTextWithPlayerState::Start() {
    // The player may wake after the HUD: the armor is looked for again.
    _watch.Subscribe(
        world(), this, [this] { OnJumpEvent(0); }, [this] { OnEquipArmor(); });
    UpdateUI();
}

void UIChangeTextWithPlayerState::OnDestroy() {
    _watch.Unsubscribe();
    KSBehaviour::OnDestroy();
}

void UIChangeTextWithPlayerState::LateUpdate() {
    if (_watch.GroundChanged()) isDirty = true;
    if (!isDirty) return;
    UpdateUI();
    // Cleared even when UpdateUI gave up on a missing label, so that error is not logged again
    // every frame.
    isDirty = false;
}

void UIChangeTextWithPlayerState::UpdateUI() {
    if (!txtComponent) {
        world().log().Error("null icon component");
        return;
    }
    SetText(PlayerJumpWatch::CurrentPlayerState(world()));
    // Has to follow SetText, because it replaces the state's caption when the player is off the
    // ground.
    UpdateJumpSpecificIcons();
}

void UIChangeTextWithPlayerState::SetText(EPlayerState state) {
    auto it = stringAssociatedToState.find(state);
    if (it == stringAssociatedToState.end()) return;
    if (eng::Text* t = txtComponent.get()) t->text = it->second;
}

bool UIChangeTextWithPlayerState::UpdateJumpSpecificIcons() {
    if (!_watch.stateDefault() || !_watch.InDefaultController() || _watch.OnGround()) return false;
    if (eng::Text* t = txtComponent.get())
        t->text = _watch.WearingArmor() ? textJumpArmored : textJumpNoArmor;
    return true;
}
