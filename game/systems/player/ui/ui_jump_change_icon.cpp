/*
 * Lays a jump override over the state icon: the base class draws the state's sprite first, then
 * the override may replace it. Until Start has subscribed, the watch has no walking state and the
 * base icon stands.
 */
#include "player/ui/ui_jump_change_icon.h"

void UIJumpChangeIcon::Start() {
    _watch.Subscribe(
        world(), this, [this] { OnNbJumpChange(0); }, [this] { OnEquipArmor(); });
}

void UIJumpChangeIcon::OnDestroy() {
    _watch.Unsubscribe();
    UIChangeIconFromPlayerState::OnDestroy();
}

// Several changes in one frame make one refresh, after everything moved.
void UIJumpChangeIcon::LateUpdate() {
    if (_watch.GroundChanged()) isDirty = true;
    if (!isDirty) return;
    UpdateUI();
    isDirty = false;
}

void UIJumpChangeIcon::UpdateUI() {
    UIChangeIconFromPlayerState::UpdateUI();
    UpdateJumpSpecificIcons();
}

void UIJumpChangeIcon::UpdateJumpSpecificIcons() {
    if (!_watch.stateDefault() || !_watch.InDefaultController()) return;
    // On the ground the Default entry wins over whatever state the base call drew.
    if (_watch.OnGround())
        SetIcon(EPlayerState::Default);
    else
        SetSprite(_watch.WearingArmor() ? iconStationnary : iconArmor);
}
