// The four full-screen menus that the game flow shows, one per state. Each
// wires its buttons on its first frame; the buttons are scene references.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

// Home: lasts one frame, then sets Playing again.
class MenuHome : public KSBehaviour {
    ENG_TYPE(MenuHome, KSBehaviour)
  public:
    eng::Ref<eng::Button> bPlay;
    eng::Ref<eng::Button> bSetting;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnPlay();
    void OnSettings();

    static void Reflect(eng::Fields<MenuHome>& f) {
        f("bPlay", &MenuHome::bPlay)("bSetting", &MenuHome::bSetting);
    }
};

// In game: back (to Home), settings and the map selection.
class MenuGame : public KSBehaviour {
    ENG_TYPE(MenuGame, KSBehaviour)
  public:
    eng::Ref<eng::Button> bBack;
    eng::Ref<eng::Button> bSetting;
    eng::Ref<eng::Button> bMapSelection;

    void Start() override;
    void OnDestroy() override;
    void OnBack();
    void OnSettings();
    void OnMapSelection();

    static void Reflect(eng::Fields<MenuGame>& f) {
        f("bBack", &MenuGame::bBack)("bSetting", &MenuGame::bSetting);
        f("bMapSelection", &MenuGame::bMapSelection);
    }
};

// Lost: retry goes Home. On a keyboard, Return stands in for the retry button.
class MenuLose : public KSBehaviour {
    ENG_TYPE(MenuLose, KSBehaviour)
  public:
    eng::Ref<eng::Button> bRetry;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRetry();

    static void Reflect(eng::Fields<MenuLose>& f) { f("bRetry", &MenuLose::bRetry); }
};

// Won: next goes Home.
class MenuWin : public KSBehaviour {
    ENG_TYPE(MenuWin, KSBehaviour)
  public:
    eng::Ref<eng::Button> bNext;

    void Start() override;
    void OnDestroy() override;
    void OnNext();

    static void Reflect(eng::Fields<MenuWin>& f) { f("bNext", &MenuWin::bNext); }
};
