/*
 * Runs the armor screen and its slots. Slots know nothing of each other: choosing one raises an
 * event shared by the world, and the others answer by deselecting themselves. Opening the screen
 * sets up each slot and asks again whether its armor has been won. A slot moves from locked to
 * unlocked and does not go back.
 */
#include "workshops/ui_equip_armor_suit.h"

#include "armor/armor_suit_handler.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "scene/world.h"
#include "services/ks_manager.h"

// The event lives in a holder stored in the world and made on first use, so slots of different
// worlds do not hear each other.
eng::Event<BSlotEquipArmor*>& BSlotEquipArmor::OnSelect(eng::World& world) {
    struct Holder {
        eng::Event<BSlotEquipArmor*> event;
    };
    if (Holder* h = world.Get<Holder>()) return h->event;
    return world.Add(std::make_shared<Holder>()).event;
}

void BSlotEquipArmor::Start() {
    SetupSlot();
    if (eng::Button* b = _bSlot.get()) {
        b->onClick.AddListener(
            [this] {
                // A click on the slot already chosen does nothing, so the armor is not switched
                // again.
                if (!_isSelected) SelectSlot();
            },
            this);
        _wired = _bSlot;
    }
}

void BSlotEquipArmor::OnDestroy() {
    KSBehaviour::OnDestroy();
    // Only a slot that was set up has subscribed, so the others have nothing to remove.
    if (_setUp) OnSelect(world()).RemoveListener(this);
    if (eng::Button* b = _wired.get()) b->onClick.RemoveListener(this);
}

void BSlotEquipArmor::Paint(bool selected) {
    if (eng::Button* b = _bSlot.get())
        if (auto* img = b->gameObject().GetComponent<eng::Image>()) {
            img->sprite = selected ? _slotSelected : _slotUnlocked;
            img->color = selected ? _colorSelected : _colorUnlocked;
        }
}

void BSlotEquipArmor::SetupSlot() {
    // Both Start and the screen's OnOpen call this, in either order; the flag keeps the event
    // listener from being added twice.
    if (_setUp) return;
    _setUp = true;
    // The button stays dead until UnlockSlot turns it on.
    if (eng::Button* b = _bSlot.get()) b->interactable = false;
    if (eng::Image* i = _iArmor.get(); i && armorData) i->sprite = armorData->armorIcon;
    OnSelect(world()).AddListener([this](BSlotEquipArmor* s) { CheckDeselect(s); }, this);
    if (_isAlreadyUnlocked) UnlockSlot();
    CheckIfUnlocked();
    if (_isSelected) Paint(true);
}

void BSlotEquipArmor::UnlockSlot() {
    _unlocked = true;
    Paint(_isSelected);
    if (eng::Object* l = _iLock.get()) l->SetActive(false);
    if (eng::Button* b = _bSlot.get()) b->interactable = true;
}

void BSlotEquipArmor::CheckIfUnlocked() {
    if (_unlocked || !armorData || !armorData->GetArmorUnlocked(world())) return;
    UnlockSlot();
}

void BSlotEquipArmor::SelectSlot() {
    if (!_unlocked || _isSelected) return;
    KSManager* ks = ksManager();
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect("Select1", 1, world().RandomRange(0.8f, 1.2f), "", 0.03f);
    // Raised before this slot marks itself selected, so the previous one is already deselected
    // when the armor switches. This slot hears the event too, and CheckDeselect ignores it.
    OnSelect(world()).Invoke(this);
    PlayerTPS* p = player();
    if (ArmorSuitHandler* h = p ? p->armorSuitHandler() : nullptr) h->SwitchArmor(armorData);
    _isSelected = true;
    Paint(true);
}

void BSlotEquipArmor::DeselectSlot() {
    _isSelected = false;
    Paint(false);
}

void BSlotEquipArmor::CheckDeselect(BSlotEquipArmor* slot) {
    // Locked slots are skipped, since deselecting would paint them in the unlocked look.
    if (_unlocked && slot != this) DeselectSlot();
}

std::vector<BSlotEquipArmor*> UIEquipArmorSuit::Slots() const {
    return gameObject().GetComponentsInChildren<BSlotEquipArmor>(true);
}

void UIEquipArmorSuit::Awake() {
    // These are set ahead of the base Awake, so that it already finds this screen's values.
    _popFrom = 0;
    _popDuration = 0.5f;
    _soundOnOpen = true;
    PopupScreen::Awake();
    if (eng::Button* b = _bClose.get()) {
        b->onClick.AddListener([this] { Show(false); }, this);
        _wiredClose = _bClose;
    }
}

void UIEquipArmorSuit::OnDestroy() {
    PopupScreen::OnDestroy();
    if (eng::Button* b = _wiredClose.get()) b->onClick.RemoveListener(this);
}

void UIEquipArmorSuit::OnOpen() {
    PopupScreen::OnOpen();
    for (BSlotEquipArmor* s : Slots()) {
        s->SetupSlot();
        // SetupSlot returns at once on later openings, so this separate check is what picks up
        // armor won since the last one.
        s->CheckIfUnlocked();
    }
}
