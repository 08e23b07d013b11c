// UIMapSelection: the maps already reached, one slot each; choosing one plays
// that map now. The stored level stays: the chosen map is the map in play
// (a retry plays it again) until it is cleared, and the next level follows
// the stored one.
#pragma once

#include <vector>

#include "core/modal_screens.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/button.h"

class BWorldSlot;

class UIMapSelection : public ModalScreen {
    ENG_TYPE(UIMapSelection, ModalScreen)
  public:
    static constexpr float kScaleDuration = 0.25f;

    // The level whose map is in play, marked in the list.
    int currentLevel = 1;
    eng::Ref<eng::Button> btClose;

    static UIMapSelection* Find(eng::World& world);

    const std::vector<eng::Ref<BWorldSlot>>& slots() const { return _slots; }
    BWorldSlot* SlotOf(int level) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Display() override;
    void Hide() override;
    void OnClickSlot(BWorldSlot& slot);

    static void Reflect(eng::Fields<UIMapSelection>& f) { f("btClose", &UIMapSelection::btClose); }

  private:
    void PlayClose();
    std::vector<eng::Ref<BWorldSlot>> _slots;
    eng::Ref<eng::Button> _wiredClose;
    eng::Tween _scale;
};
