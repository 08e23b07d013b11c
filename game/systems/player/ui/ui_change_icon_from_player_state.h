// UIChangeIconFromPlayerState: an icon that shows, for the player's current
// state, the sprite its dictionary gives (a state it lacks keeps the icon as
// it is). The HUD's button manager, which already follows the player state
// to switch the buttons, refreshes it on every state change.
#pragma once

#include <string>

#include "core/ks_behaviour.h"
#include "player/e_player_state.h"
#include "player/ui/player_state_dictionnaries.h"
#include "scene/ref_fields.h"
#include "ui/image.h"

class UIChangeIconFromPlayerState : public KSBehaviour {
    ENG_TYPE(UIChangeIconFromPlayerState, KSBehaviour)
  public:
    // States set up later than this widget show after this delay.
    static constexpr float kLateRefresh = 0.2f;

    PlayerStateSpriteDictionnary spriteAssociatedToState;

    void Awake() override;
    virtual void UpdateUI();
    void SetIcon(EPlayerState state);
    eng::Image* icon() const { return iconComponent.get(); }

    static void Reflect(eng::Fields<UIChangeIconFromPlayerState>& f) {
        f("iconComponent", &UIChangeIconFromPlayerState::iconComponent)(
            "spriteAssociatedToState", &UIChangeIconFromPlayerState::spriteAssociatedToState);
    }

  protected:
    void SetSprite(const std::string& sprite);
    eng::Ref<eng::Image> iconComponent;
};
