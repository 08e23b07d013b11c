// PopupScreen: a modal screen that grows in from small and shrinks away,
// with the "Close" sound when it really was on screen. The workshops' screens
// and the shop are such pop-ups.
#pragma once

#include "core/modal_screens.h"
#include "tween/tween.h"

class PopupScreen : public ModalScreen {
    ENG_TYPE(PopupScreen, ModalScreen)
  public:
    void Awake() override;
    void OnDestroy() override;

  protected:
    void OnOpen() override;
    void OnClose(bool wasShown) override;
    void PlayEffect(const char* name);

    // The opening starts at this scale; both ways take this long.
    float _popFrom = 0.1f;
    float _popDuration = 0.4f;
    bool _soundOnOpen = false;

  private:
    eng::Tween _scale;
};
