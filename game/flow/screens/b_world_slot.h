// BWorldSlot: one map of the map selection, by its level number. It can be
// chosen when its map is reached and is not the one in play.
#pragma once

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "ui/button.h"

class BWorldSlot : public KSBehaviour {
    ENG_TYPE(BWorldSlot, KSBehaviour)
  public:
    int _levelNumber = 1;
    eng::Ref<eng::Button> _bSlot;
    // Shown over a map not reached yet.
    eng::Ref<eng::Object> _lock;

    void Awake() override;
    void OnDestroy() override;
    // Clickable, and its image drawn, exactly when it is reached and is not
    // `currentLevel`.
    void EnableSlot(int currentLevel, int reachedLevel);
    bool IsSelectable() const { return _selectable; }
    void CheckIfLock() {}

    static void Reflect(eng::Fields<BWorldSlot>& f) {
        f("_levelNumber", &BWorldSlot::_levelNumber)("_bSlot", &BWorldSlot::_bSlot)(
            "_lock", &BWorldSlot::_lock);
    }

  private:
    void OnClick();
    eng::Ref<eng::Button> _wired;
    bool _selectable = false;
};
