// UIBtnQuests: the HUD button that opens the quest window, and closes it
// when open.
#pragma once

#include "core/ks_behaviour.h"
#include "ui/button.h"

class UIWindowQuest;

class UIBtnQuests : public KSBehaviour {
    ENG_TYPE(UIBtnQuests, KSBehaviour)
  public:
    eng::Ref<eng::Button> button;
    // The scene's window when not set.
    eng::Ref<UIWindowQuest> window;

    void Awake() override;
    void OnDestroy() override;
    void OnClick();

    static void Reflect(eng::Fields<UIBtnQuests>& f) {
        f("button", &UIBtnQuests::button)("window", &UIBtnQuests::window);
    }
};
