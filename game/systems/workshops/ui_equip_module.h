// The module workshop's screen: the player's module slots, a button per
// module kind and the panel of the selected kind. Choosing an owned kind and
// a slot, in either order, equips it there.
#pragma once

#include "core/popup_screen.h"
#include "scene/ref_fields.h"
#include "tween/tween.h"
#include "ui/button.h"
#include "workshops/ui_module_buttons.h"
#include "workshops/ui_module_infos.h"

class UIEquipModule : public PopupScreen {
    ENG_TYPE(UIEquipModule, PopupScreen)
  public:
    // Closes the screen (may be none).
    eng::Ref<eng::Button> btClose;
    eng::Ref<eng::Object> folderModuleToEquip;
    eng::Ref<eng::Object> folderModuleSlots;
    eng::Ref<UIModuleInfos> _uiModInfos;
    eng::Ref<UIBtnModuleToEquip> selectedModule;
    eng::Ref<UIBtnModuleManaged> selectedSlot;

    void BtnToEquipClicked(UIBtnModuleToEquip& btn);
    void BtnModuleSlotClicked(UIBtnModuleManaged& slot);
    // Selects a module kind (none clears it).
    void SelectSkill(UIBtnModuleToEquip* btn);
    void SelectSlot(UIBtnModuleManaged* slot);
    void TryApplyChoice();

    std::vector<UIBtnModuleToEquip*> KindButtons() const;
    std::vector<UIBtnModuleManaged*> SlotButtons() const;

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIEquipModule>& f) {
        f("btClose", &UIEquipModule::btClose);
        f("folderModuleToEquip", &UIEquipModule::folderModuleToEquip)(
            "folderModuleSlots", &UIEquipModule::folderModuleSlots)("_uiModInfos",
                                                                    &UIEquipModule::_uiModInfos);
    }

  private:
    eng::Ref<eng::Button> _wiredClose;
    void ShowInfos(ModuleType type);
    eng::Tween _slotScale;
};
