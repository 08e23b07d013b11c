// UIMapCompleted: the panel that opens when the player reaches the base
// ship's console with no enemy left. Its next button ends the level through
// the console. (A plain panel for now: the rewarded offer comes later.) It
// shows alone (ModalScreens).
#pragma once

#include "core/modal_screens.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UIMapCompleted : public ModalScreen {
    ENG_TYPE(UIMapCompleted, ModalScreen)
  public:
    eng::Ref<eng::Button> btNext;
    eng::Ref<eng::Button> btRewarded;

    // The scene's panel, shown or not (none when the scene has no panel).
    static UIMapCompleted* Find(eng::World& world);

    void Awake() override;
    void OnDestroy() override;
    void OnClickBtNext();

    static void Reflect(eng::Fields<UIMapCompleted>& f) {
        f("btNext", &UIMapCompleted::btNext)("btRewarded", &UIMapCompleted::btRewarded);
    }

  protected:
    void OnOpen() override;
    void OnClose(bool wasShown) override;

  private:
    eng::Ref<eng::Button> _wired;
};
