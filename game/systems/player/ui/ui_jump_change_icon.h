// UIJumpChangeIcon: the action button's icon. In the air after a jump the
// press does something else than the state says: without the armor it calls
// the armor, with it the hover starts.
#pragma once

#include <string>

#include "player/ui/player_jump_watch.h"
#include "player/ui/ui_change_icon_from_player_state.h"

class UIJumpChangeIcon : public UIChangeIconFromPlayerState {
    ENG_TYPE(UIJumpChangeIcon, UIChangeIconFromPlayerState)
  public:
    std::string iconArmor;
    std::string iconStationnary;
    bool isDirty = false;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void UpdateUI() override;
    void UpdateJumpSpecificIcons();
    void OnEquipArmor() { isDirty = true; }
    void OnNbJumpChange(int) { isDirty = true; }

    static void Reflect(eng::Fields<UIJumpChangeIcon>& f) {
        f("iconArmor", &UIJumpChangeIcon::iconArmor)("iconStationnary",
                                                     &UIJumpChangeIcon::iconStationnary);
    }

  private:
    PlayerJumpWatch _watch;
};
