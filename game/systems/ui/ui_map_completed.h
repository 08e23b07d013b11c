// UIMapCompleted: the panel that opens when the player reaches the base
// ship's console with no enemy left. Its next button ends the level through
// the console. (A plain panel for now: the rewarded offer comes later.)
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class UIMapCompleted : public KSBehaviour {
    ENG_TYPE(UIMapCompleted, KSBehaviour)
  public:
    eng::Ref<eng::Button> btNext;
    eng::Ref<eng::Button> btRewarded;

    // The scene's panel, shown or not (none when the scene has no panel).
    static UIMapCompleted* Find(eng::World& world);

    bool IsShown() const { return gameObject().activeSelf(); }

    void Awake() override;
    void OnDestroy() override;
    void Show(bool value);
    void OnClickBtNext();

    static void Reflect(eng::Fields<UIMapCompleted>& f) {
        f("btNext", &UIMapCompleted::btNext)("btRewarded", &UIMapCompleted::btRewarded);
    }

  private:
    bool _showing = false;
    eng::Ref<eng::Button> _wired;
};
