// UIShop: the shop pop-up of the base ship. For now a plain panel that opens
// and closes; the items come with the shop itself.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UIShop : public KSBehaviour {
    ENG_TYPE(UIShop, KSBehaviour)
  public:
    // Closes the pop-up (may be none).
    eng::Ref<eng::Button> btClose;

    // The scene's pop-up, shown or not (none when the scene has none).
    static UIShop* Find(eng::World& world);

    bool IsShown() const { return gameObject().activeSelf(); }

    void Awake() override;
    void OnDestroy() override;
    void Show(bool value);

    static void Reflect(eng::Fields<UIShop>& f) { f("btClose", &UIShop::btClose); }

  private:
    bool _showing = false;
    eng::Ref<eng::Button> _wired;
};
