// The module screen's buttons: a slot of the player's modules manager
// (UIBtnModuleManaged) and a module kind to equip (UIBtnModuleToEquip).
#pragma once

#include "scene/ref_fields.h"
#include "skills/ui/ui_btn_handler.h"
#include "tween/tween.h"
#include "workshops/ui_module_display.h"

class BaseModule;
class ModulesManager;

// A slot button mirrors one index of the manager: the index says where it looks, the display what
// it shows, and the module reference what it last found there.
class UIBtnModuleManaged : public UIBtnHandler {
    ENG_TYPE(UIBtnModuleManaged, UIBtnHandler)
  public:
    // Inside this class the method ModulesManager() hides the class of that name, hence the
    // leading ::.
    eng::Ref<::ModulesManager> _modulesManager;
    // The slot's index in the modules manager, whatever the name says.
    int skillIndex = 0;
    eng::Ref<UIModuleDisplay> modDisplayer;

    ::ModulesManager* ModulesManager() const { return _modulesManager.get(); }
    int Index() const { return skillIndex; }
    // The kind its displayer shows (NONE for an empty slot).
    ModuleType Type() const;
    // A cached answer, renewed by RefreshSkillReference in Start and on events for this index.
    BaseModule* Module() const { return _moduleReference.get(); }

    void SetModulesManager(::ModulesManager* m);
    // Changes the number alone; the cached module and the icon keep their old state until they are
    // refreshed.
    void SetSkillIndex(int index) { skillIndex = index; }
    void RefreshSkillReference();
    void OnModuleEquiped(int index, ModuleType type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIBtnModuleManaged>& f) {
        f("skillIndex", &UIBtnModuleManaged::skillIndex)("modDisplayer",
                                                         &UIBtnModuleManaged::modDisplayer);
    }

  private:
    eng::Ref<BaseModule> _moduleReference;
};

class UIBtnModuleToEquip : public UIBtnHandler {
    ENG_TYPE(UIBtnModuleToEquip, UIBtnHandler)
  public:
    ModuleType _type = ModuleType::NONE;
    eng::Ref<UIModuleDisplayStatus> moduleDisplayStatus;

    ModuleType Type() const { return _type; }
    ::Status Status() const;
    void Select();
    void UnSelect();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIBtnModuleToEquip>& f) {
        f("_type", &UIBtnModuleToEquip::_type)("moduleDisplayStatus",
                                               &UIBtnModuleToEquip::moduleDisplayStatus);
    }

  private:
    // One handle for growing and shrinking, so Select and UnSelect each stop the other's tween.
    eng::Tween _scale;
};
