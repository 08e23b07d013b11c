// UIChangeTextWithPlayerState: the action button's caption, by the player's
// state, with the same override in the air after a jump as its icon.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "player/e_player_state.h"
#include "player/ui/player_jump_watch.h"
#include "player/ui/player_state_dictionnaries.h"
#include "scene/ref_fields.h"
#include "ui/text.h"

class UIChangeTextWithPlayerState : public KSBehaviour {
    ENG_TYPE(UIChangeTextWithPlayerState, KSBehaviour)
  public:
    // Delay before the extra refresh that Awake schedules, for a player state that settles after
    // this widget wakes.
    static constexpr float kLateRefresh = 0.2f;

    // A state without an entry here leaves the label's text as it was.
    PlayerStateStringDictionnary stringAssociatedToState;
    // Shown in the walking controller while OnGround is false and no armor is worn;
    // textJumpArmored replaces it once the armor is on.
    std::string textJumpNoArmor;
    std::string textJumpArmored;
    // Raised by jump, equip and ground changes and lowered by LateUpdate, so several changes in
    // one frame cost one refresh.
    bool isDirty = false;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void UpdateUI();
    void SetText(EPlayerState state);
    // True when it set the text.
    bool UpdateJumpSpecificIcons();
    void OnEquipArmor() { isDirty = true; }
    void OnJumpEvent(int) { isDirty = true; }
    eng::Text* label() const { return txtComponent.get(); }

    static void Reflect(eng::Fields<UIChangeTextWithPlayerState>& f) {
        f("txtComponent", &UIChangeTextWithPlayerState::txtComponent)(
            "stringAssociatedToState", &UIChangeTextWithPlayerState::stringAssociatedToState);
        f("textJumpNoArmor", &UIChangeTextWithPlayerState::textJumpNoArmor)(
            "textJumpArmored", &UIChangeTextWithPlayerState::textJumpArmored);
    }

  protected:
    eng::Ref<eng::Text> txtComponent;

  private:
    // Its listeners capture this widget, so OnDestroy unsubscribes them before the base teardown.
    PlayerJumpWatch _watch;
};
