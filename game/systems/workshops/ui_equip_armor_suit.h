// The armor workshop's screen: one slot per armor. Locked armors show a lock;
// won ones can be chosen, and choosing one switches the player into it.
#pragma once

#include <memory>
#include <string>

#include "armor/armor_suit_data.h"
#include "core/popup_screen.h"
#include "events/event.h"
#include "scene/ref_fields.h"
#include "ui/button.h"
#include "ui/image.h"

// One armor's slot: it paints its button, guards it with a lock and switches the player's armor
// when chosen. It must be set up before it can hear other slots, which Start or the owning screen
// takes care of.
class BSlotEquipArmor : public KSBehaviour {
    ENG_TYPE(BSlotEquipArmor, KSBehaviour)
  public:
    // Any slot chosen, in this world.
    static eng::Event<BSlotEquipArmor*>& OnSelect(eng::World& world);

    // May be empty; the slot then gets no icon and can be unlocked only by the flag below or a
    // direct UnlockSlot call.
    std::shared_ptr<ArmorSuitData> armorData;
    eng::Ref<eng::Button> _bSlot;
    eng::Ref<eng::Image> _iArmor;
    eng::Ref<eng::Object> _iLock;
    // Both sprites have the same default, so unless content changes them only the colour tells a
    // chosen slot from the rest.
    std::string _slotUnlocked = "rounded";
    std::string _slotSelected = "rounded";
    glm::vec4 _colorUnlocked{0.2f, 0.24f, 0.36f, 1};
    glm::vec4 _colorSelected{0.95f, 0.7f, 0.15f, 1};
    // Unlocks the slot during setup without asking the armor data.
    bool _isAlreadyUnlocked = false;
    // Content can preset this. Setup then paints the slot as chosen but does not switch the
    // player's armor.
    bool _isSelected = false;

    bool IsUnlocked() const { return _unlocked; }
    bool IsSelected() const { return _isSelected; }

    void SetupSlot();
    void UnlockSlot();
    void CheckIfUnlocked();
    void SelectSlot();
    void DeselectSlot();
    void CheckDeselect(BSlotEquipArmor* slot);

    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<BSlotEquipArmor>& f) {
        f("armorData", &BSlotEquipArmor::armorData)("_bSlot", &BSlotEquipArmor::_bSlot)(
            "_iArmor", &BSlotEquipArmor::_iArmor)("_iLock", &BSlotEquipArmor::_iLock);
        f("_slotUnlocked", &BSlotEquipArmor::_slotUnlocked)("_slotSelected",
                                                            &BSlotEquipArmor::_slotSelected);
        f("_colorUnlocked", &BSlotEquipArmor::_colorUnlocked)("_colorSelected",
                                                              &BSlotEquipArmor::_colorSelected);
        f("_isAlreadyUnlocked", &BSlotEquipArmor::_isAlreadyUnlocked)(
            "_isSelected", &BSlotEquipArmor::_isSelected);
    }

  private:
    void Paint(bool selected);
    bool _unlocked = false;
    // Also tells OnDestroy whether there is an event listener to remove.
    bool _setUp = false;
    // The button that was given the click listener, kept apart from _bSlot so that the removal
    // reaches the same one.
    eng::Ref<eng::Button> _wired;
};

class UIEquipArmorSuit : public PopupScreen {
    ENG_TYPE(UIEquipArmorSuit, PopupScreen)
  public:
    eng::Ref<eng::Button> _bClose;

    // Collected from the children on each call, so slots added later are included.
    std::vector<BSlotEquipArmor*> Slots() const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIEquipArmorSuit>& f) {
        f("_bClose", &UIEquipArmorSuit::_bClose);
    }

  protected:
    void OnOpen() override;

  private:
    eng::Ref<eng::Button> _wiredClose;
};
