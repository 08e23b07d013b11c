/*
 * Keeps one slot's button, image and lock in step with the levels it is given, and passes a
 * permitted click up to the UIMapSelection above it in the hierarchy.
 */
#include "flow/screens/b_world_slot.h"

#include "flow/screens/ui_map_selection.h"
#include "scene/object.h"
#include "ui/image.h"

void BWorldSlot::Awake() {
    KSBehaviour::Awake();
    if (eng::Button* b = _bSlot.get()) {
        b->onClick.AddListener([this] { OnClick(); }, this);
        // Remembered so that OnDestroy unhooks this very button even if _bSlot is changed later.
        _wired = _bSlot;
    }
}

void BWorldSlot::OnDestroy() {
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
    KSBehaviour::OnDestroy();
}

void BWorldSlot::EnableSlot(int currentLevel, int reachedLevel) {
    // With level 2 in play and 3 reached, slots 1 and 3 can be chosen, 2 is unlocked but inert,
    // and 4 shows its lock.
    const bool reached = _levelNumber <= reachedLevel;
    _selectable = reached && _levelNumber != currentLevel;
    if (eng::Button* b = _bSlot.get()) {
        b->interactable = _selectable;
        if (auto* img = b->gameObject().GetComponent<eng::Image>()) img->setEnabled(_selectable);
    }
    if (eng::Object* l = _lock.get()) l->SetActive(!reached);
}

void BWorldSlot::OnClick() {
    if (!_selectable) return;
    if (UIMapSelection* s = gameObject().GetComponentInParent<UIMapSelection>())
        s->OnClickSlot(*this);
}
