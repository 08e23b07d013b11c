// UIShop: the shop pop-up of the base ship. For now a plain panel that opens
// and closes; the items come with the shop itself. It shows alone (ModalScreens).
#pragma once

#include "core/modal_screens.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UIShop : public ModalScreen {
    ENG_TYPE(UIShop, ModalScreen)
  public:
    // Closes the pop-up (may be none).
    eng::Ref<eng::Button> btClose;

    // The scene's pop-up, shown or not (none when the scene has none).
    static UIShop* Find(eng::World& world);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIShop>& f) { f("btClose", &UIShop::btClose); }

  protected:
    void OnClose(bool wasShown) override;

  private:
    eng::Ref<eng::Button> _wired;
};
