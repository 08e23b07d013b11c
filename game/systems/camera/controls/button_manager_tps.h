// ButtonManagerTPS: the scene's handle on the HUD buttons. Routes jump,
// crouch and interact to the player, shows jump and crouch by the player's
// movement state and, on the same change, refreshes the state-driven icons
// and captions of its buttons, swaps interact and jump near interactable things, and lets
// the keyboard and a gamepad press the same buttons (controls_bindings.h).
// The fire buttons (base attack, two skills) report their holds through
// their own skill buttons to the player's input component.
#pragma once

#include <string>
#include <vector>

#include "camera/controls/button_event_handler.h"
#include "camera/controls/hud_button.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "player/e_player_state.h"
#include "ui/button.h"

class StatePlayerManager;
class UIChangeIconFromPlayerState;
class UIChangeTextWithPlayerState;

class ButtonManagerTPS : public KSBehaviour {
    ENG_TYPE(ButtonManagerTPS, KSBehaviour)
  public:
    // The first manager to wake; a later one warns and does not take over
    // (it keeps its own buttons working but leaves the keyboard and gamepad
    // to the first).
    static ButtonManagerTPS* Instance(const eng::World& world);

    // The fire buttons: base attack, the two equipped skills.
    eng::Ref<ButtonEventHandler> bBaseAttack;
    eng::Ref<ButtonEventHandler> bAttack1;
    eng::Ref<ButtonEventHandler> bAttack2;
    // Its second child is the "locked" mark, shown while lock mode is on.
    eng::Ref<eng::Button> bLock;
    eng::Ref<eng::Button> bJump;
    eng::Ref<eng::Button> bCrouch;
    eng::Ref<eng::Button> bInterract;
    // Skill icons held for other screens; not used here.
    std::string iconDoublePurple;
    std::string iconMonumental;

    void InitSingleton();
    // True shows interact and hides jump (they share one place); false the reverse.
    void SetInterract(bool enable);
    void OnPlayerStateChange(EPlayerState newPlayerState);

    // The button of a kind, and the hold handler of a fire button (null for the others).
    eng::Button* ButtonOf(HudButton b) const;
    ButtonEventHandler* HoldHandlerOf(HudButton b) const;
    // Raises the button's click directly: acts even when hidden or not interactable.
    void RaiseClick(HudButton b);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<ButtonManagerTPS>& f) {
        f("bBaseAttack", &ButtonManagerTPS::bBaseAttack)("bAttack1", &ButtonManagerTPS::bAttack1)(
            "bAttack2", &ButtonManagerTPS::bAttack2);
        f("bLock", &ButtonManagerTPS::bLock)("bJump", &ButtonManagerTPS::bJump)(
            "bCrouch", &ButtonManagerTPS::bCrouch)("bInterract", &ButtonManagerTPS::bInterract);
        f("iconDoublePurple", &ButtonManagerTPS::iconDoublePurple)(
            "iconMonumental", &ButtonManagerTPS::iconMonumental);
    }

  private:
    void WireClicks();
    void ReadKeyboard();
    void ReadGamepad();
    void Jump();
    void Crouch();
    void Interact();
    void RefreshStateWidgets();
    eng::Ref<StatePlayerManager> playerStates_;
    eng::Ref<PlayerTPS> respawnSource_;
    std::vector<eng::Ref<UIChangeIconFromPlayerState>> stateIcons_;
    std::vector<eng::Ref<UIChangeTextWithPlayerState>> stateCaptions_;
    bool padHeld_[3] = {};  // by skill slot
};
