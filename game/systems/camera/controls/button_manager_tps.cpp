/*
 * Joins three inputs, the on-screen buttons, the keyboard and the gamepad, into one set of button
 * actions. Awake claims the singleton and wires the clicks, then Start subscribes to the player's
 * state changes and respawns, which drive button visibility and the state widgets. Each Update
 * polls keys and pad: click buttons have their onClick raised, while fire buttons are pressed and
 * released through their hold handlers. The player is looked up at the moment of each action, so
 * an action without a player does nothing.
 */
#include "camera/controls/button_manager_tps.h"

#include "camera/controls/controls_bindings.h"
#include "platform/input.h"
#include "player/player_tps.h"
#include "player/state_controller_manager.h"
#include "player/state_player_manager.h"
#include "player/ui/ui_change_icon_from_player_state.h"
#include "player/ui/ui_change_text_with_player_state.h"
#include "scene/object.h"

namespace {
void Show(eng::Button* b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}
}  // namespace

ButtonManagerTPS* ButtonManagerTPS::Instance(const eng::World& world) {
    return world.singletons().Get<ButtonManagerTPS>();
}

void ButtonManagerTPS::InitSingleton() {
    world().singletons().Claim(this);
}

void ButtonManagerTPS::Awake() {
    KSBehaviour::Awake();
    // Claimed in Awake because Update compares Instance() with this before it reads any device.
    InitSingleton();
    Show(bInterract.get(), false);
    WireClicks();
}

void ButtonManagerTPS::WireClicks() {
    // The trailing this is the key under which OnDestroy later removes the listener; the lambdas
    // capture this, so they must not outlive the manager.
    if (eng::Button* b = bInterract.get()) b->onClick.AddListener([this] { Interact(); }, this);
    if (eng::Button* b = bJump.get()) b->onClick.AddListener([this] { Jump(); }, this);
    if (eng::Button* b = bCrouch.get()) b->onClick.AddListener([this] { Crouch(); }, this);
}

void ButtonManagerTPS::Start() {
    // One follower of the player state for the HUD: the widgets that show it
    // on the buttons are refreshed from here.
    for (auto* w : gameObject().GetComponentsInChildren<UIChangeIconFromPlayerState>(true))
        stateIcons_.push_back(eng::RefOf(w));
    for (auto* w : gameObject().GetComponentsInChildren<UIChangeTextWithPlayerState>(true))
        stateCaptions_.push_back(eng::RefOf(w));
    PlayerTPS* p = player();
    StatePlayerManager* states = p ? p->playerStateManager() : nullptr;
    // Without a state machine neither subscription is made and both refs stay empty, which
    // OnDestroy handles by its null checks. The click wiring from Awake keeps working.
    if (!states) {
        world().log().Warning("[ButtonManagerTPS] no player state machine to follow");
        return;
    }
    playerStates_ = eng::RefOf(states);
    states->OnChangeState.AddListener([this](EPlayerState s) { OnPlayerStateChange(s); }, this);
    // A respawn returns to walking without a state change: jump back, crouch away.
    p->OnRespawn.AddListener(
        [this] {
            // Read through the ref when the respawn happens rather than through a captured
            // pointer, so a state machine that is gone by then is skipped.
            if (StatePlayerManager* s = playerStates_.get())
                OnPlayerStateChange(s->CurrentStateEnum);
        },
        this);
    respawnSource_ = eng::RefOf(p);
    // The player may have entered its first state before this frame.
    OnPlayerStateChange(states->CurrentStateEnum);
}

void ButtonManagerTPS::OnDestroy() {
    if (StatePlayerManager* s = playerStates_.get()) s->OnChangeState.RemoveListener(this);
    if (PlayerTPS* p = respawnSource_.get()) p->OnRespawn.RemoveListener(this);
    for (eng::Button* b : {bInterract.get(), bJump.get(), bCrouch.get()})
        if (b) b->onClick.RemoveListener(this);
    KSBehaviour::OnDestroy();
}

// Jump's visibility is also set by OnPlayerStateChange, so whichever of the two ran last decides
// whether it shows.
void ButtonManagerTPS::SetInterract(bool enable) {
    Show(bInterract.get(), enable);
    Show(bJump.get(), !enable);
}

void ButtonManagerTPS::OnPlayerStateChange(EPlayerState newPlayerState) {
    switch (newPlayerState) {
        case EPlayerState::Default:
            Show(bCrouch.get(), false);
            Show(bJump.get(), true);
            break;
        case EPlayerState::StationnaryFly:
        case EPlayerState::Fly:
            Show(bCrouch.get(), true);
            Show(bJump.get(), true);
            break;
        case EPlayerState::FlyTurbo:
            Show(bCrouch.get(), true);
            Show(bJump.get(), false);
            break;
        default:
            break;  // NONE, Gliding: as they were
    }
    // Runs for every state, also for those that leave the buttons alone, because the icons and
    // captions may still differ.
    RefreshStateWidgets();
}

void ButtonManagerTPS::RefreshStateWidgets() {
    for (auto& w : stateIcons_)
        if (UIChangeIconFromPlayerState* icon = w.get()) icon->UpdateUI();
    for (auto& w : stateCaptions_)
        if (UIChangeTextWithPlayerState* caption = w.get()) caption->UpdateUI();
}

eng::Button* ButtonManagerTPS::ButtonOf(HudButton b) const {
    switch (b) {
        case HudButton::Jump:
            return bJump.get();
        case HudButton::Crouch:
            return bCrouch.get();
        case HudButton::Interact:
            return bInterract.get();
        case HudButton::Lock:
            return bLock.get();
        default: {
            // Fire buttons are stored as hold handlers, so their Button comes from the handler's
            // btn, which is filled in that handler's Awake.
            ButtonEventHandler* h = HoldHandlerOf(b);
            return h ? h->btn.get() : nullptr;
        }
    }
}

ButtonEventHandler* ButtonManagerTPS::HoldHandlerOf(HudButton b) const {
    switch (b) {
        case HudButton::Attack:
            return bBaseAttack.get();
        case HudButton::Skill1:
            return bAttack1.get();
        case HudButton::Skill2:
            return bAttack2.get();
        default:
            return nullptr;
    }
}

void ButtonManagerTPS::RaiseClick(HudButton b) {
    if (eng::Button* btn = ButtonOf(b)) btn->onClick.Invoke();
}

void ButtonManagerTPS::Jump() {
    PlayerTPS* p = player();
    if (!p) return;
    // The player's state machine and the controller machine both receive the input, in this order,
    // and either may be missing without stopping the other.
    if (StatePlayerManager* s = p->playerStateManager()) s->OnInputJump();
    if (StateControllerManager* c = p->controllerStateManager()) c->OnInputJump();
}

void ButtonManagerTPS::Crouch() {
    PlayerTPS* p = player();
    if (!p) return;
    if (StatePlayerManager* s = p->playerStateManager()) s->OnInputCrouch();
    if (StateControllerManager* c = p->controllerStateManager()) c->OnInputCrouch();
}

void ButtonManagerTPS::Interact() {
    if (PlayerTPS* p = player()) p->Interract();
}

void ButtonManagerTPS::Update() {
    // Only the claimed manager reads the devices; with two managers polling, one key press would
    // act twice.
    if (Instance(world()) != this) return;
    ReadKeyboard();
    ReadGamepad();
}

void ButtonManagerTPS::ReadKeyboard() {
    auto* keys = world().Get<eng::Input>();
    if (!keys) return;
    for (const KeyBinding& k : kKeyBindings) {
        if (!IsHoldButton(k.button)) {
            // Click buttons act on the key-down edge alone, so keeping the key down does not
            // repeat them.
            if (keys->GetKeyDown(k.key)) RaiseClick(k.button);
            continue;
        }
        ButtonEventHandler* h = HoldHandlerOf(k.button);
        if (!h) continue;
        // Press is tested before Release, so a key that went down and up within one frame still
        // yields a complete hold instead of one that stays on.
        if (keys->GetKeyDown(k.key)) h->Press(PressSource::Keyboard);
        if (keys->GetKeyUp(k.key)) h->Release(PressSource::Keyboard);
    }
}

void ButtonManagerTPS::ReadGamepad() {
    auto* pad = world().Get<eng::Input>();
    if (!pad) return;
    bool held[3] = {};
    for (const PadBinding& p : kPadBindings) {
        // The hold test also guards the index: SkillSlotOf gives 0 to 2 for fire buttons but -1
        // for the others.
        if (IsHoldButton(p.button))
            held[SkillSlotOf(p.button)] |= pad->GetPad(p.pad);
        else if (pad->GetPadDown(p.pad))
            RaiseClick(p.button);
    }
    // Two pad buttons may hold the base attack: the hold ends with the last.
    for (HudButton kind : {HudButton::Attack, HudButton::Skill1, HudButton::Skill2}) {
        const int slot = SkillSlotOf(kind);
        // Only a change since the last frame is passed on. With West held, adding RightTrigger
        // keeps slot 0 true and sends nothing; letting West go still sends nothing, and the
        // release comes when both are up. If the handler drops its hold on being disabled, a pad
        // button kept down does not press it again until it is let go and pressed anew.
        if (held[slot] == padHeld_[slot]) continue;
        padHeld_[slot] = held[slot];
        if (ButtonEventHandler* h = HoldHandlerOf(kind))
            held[slot] ? h->Press(PressSource::Gamepad) : h->Release(PressSource::Gamepad);
    }
}
