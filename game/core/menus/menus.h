// The four full-screen menus that the game flow shows, one per state.
#pragma once

#include "core/ks_behaviour.h"

// Home: lasts one frame, then sets Playing again.
class MenuHome : public KSBehaviour {
    ENG_TYPE(MenuHome, KSBehaviour)
  public:
    void Update() override;
    void LateUpdate() override;
    void OnPlay();
    void OnSettings();
};

// In game: back (to Home) and settings.
class MenuGame : public KSBehaviour {
    ENG_TYPE(MenuGame, KSBehaviour)
  public:
    void OnBack();
    void OnSettings();
};

// Lost: retry goes Home. On a keyboard, Return stands in for the retry button.
class MenuLose : public KSBehaviour {
    ENG_TYPE(MenuLose, KSBehaviour)
  public:
    void Update() override;
    void OnRetry();
};

// Won: next goes Home.
class MenuWin : public KSBehaviour {
    ENG_TYPE(MenuWin, KSBehaviour)
  public:
    void OnNext();
};
