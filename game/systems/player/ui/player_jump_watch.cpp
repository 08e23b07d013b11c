/*
 * Looks up the player's state controller and armor through the world, keeps references to them,
 * and answers its questions from those references. Subscribe or SubscribeEquip has to run first:
 * until they find something, the instance queries give null or false. Listeners are registered
 * under an owner pointer, and Unsubscribe removes them by that same pointer.
 */
#include "player/ui/player_jump_watch.h"

#include "armor/armor_suit_handler.h"
#include "core/ks_behaviour.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"

EPlayerState PlayerJumpWatch::CurrentPlayerState(const eng::World& world) {
    PlayerTPS* p = KSBehaviour::player(world);
    StatePlayerManager* s = p ? p->playerStateManager() : nullptr;
    return s ? s->CurrentStateEnum : EPlayerState::NONE;
}

void PlayerJumpWatch::FindArmor(const eng::World& world) {
    if (_armor) return;
    PlayerTPS* p = KSBehaviour::player(world);
    if (ArmorSuitHandler* a = p ? p->armorSuitHandler() : nullptr) _armor = eng::RefOf(a);
}

void PlayerJumpWatch::SubscribeEquip(const eng::World& world, const void* owner,
                                     std::function<void()> onEquip) {
    FindArmor(world);
    ArmorSuitHandler* a = _armor.get();
    // One equip listener at a time: while _equipOwner is set a further call changes nothing, so a
    // widget can try early and again later.
    if (!a || !onEquip || _equipOwner) return;
    a->OnEquip_Armor.AddListener(std::move(onEquip), owner);
    _equipOwner = owner;
}

void PlayerJumpWatch::Subscribe(const eng::World& world, const void* owner,
                                std::function<void()> onJumpCount, std::function<void()> onEquip) {
    PlayerTPS* p = KSBehaviour::player(world);
    if (StateControllerManager* c = p ? p->controllerStateManager() : nullptr) {
        _controllers = eng::RefOf(c);
        if (onJumpCount && !_jumpOwner) {
            c->state_Default.OnNbJumpChange.AddListener(
                [fn = std::move(onJumpCount)](int) { fn(); }, owner);
            _jumpOwner = owner;
        }
    }
    SubscribeEquip(world, owner, std::move(onEquip));
}

void PlayerJumpWatch::Unsubscribe() {
    if (StateControllerManager* c = _controllers.get(); c && _jumpOwner)
        c->state_Default.OnNbJumpChange.RemoveListener(_jumpOwner);
    if (ArmorSuitHandler* a = _armor.get(); a && _equipOwner)
        a->OnEquip_Armor.RemoveListener(_equipOwner);
    // With the owners cleared, a second call (the destructor makes one) removes nothing, and a
    // later Subscribe can register again.
    _jumpOwner = nullptr;
    _equipOwner = nullptr;
}

StateController_Default* PlayerJumpWatch::stateDefault() const {
    StateControllerManager* c = _controllers.get();
    return c ? &c->state_Default : nullptr;
}

bool PlayerJumpWatch::InDefaultController() const {
    StateControllerManager* c = _controllers.get();
    return c && c->CurrentStateEnum == EControllerState::Default;
}

bool PlayerJumpWatch::OnGround() const {
    StateController_Default* d = stateDefault();
    // A counted jump outweighs ground contact: nbJumps 1 with IsGrounded true still gives false.
    return d && d->nbJumps <= 0 && d->IsGrounded();
}

bool PlayerJumpWatch::WearingArmor() const {
    ArmorSuitHandler* a = _armor.get();
    return a && a->IsWearingArmor();
}

bool PlayerJumpWatch::GroundChanged() {
    // _lastGround starts at -1, which matches neither 0 nor 1, so the first call returns true
    // whatever the contact.
    const int now = OnGround() ? 1 : 0;
    if (now == _lastGround) return false;
    _lastGround = now;
    return true;
}
