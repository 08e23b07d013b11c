// UIModuleDisplay: one module kind's icon. UIModuleDisplayStatus adds its
// status on the module screen: tinted while not owned, marked while equipped.
#pragma once

#include <glm/vec4.hpp>

#include "core/ks_behaviour.h"
#include "modules/module_type.h"
#include "scene/ref_fields.h"
#include "skills/ui/status.h"
#include "ui/image.h"

class DataManager;
class ModulesManager;

// Holds the kind to show and the kind drawn apart, so that a change can be stored without
// redrawing.
class UIModuleDisplay : public KSBehaviour {
    ENG_TYPE(UIModuleDisplay, KSBehaviour)
  public:
    ModuleType _moduleType = ModuleType::NONE;
    eng::Ref<eng::Image> _imgIconBg;
    // The kind of the last icon drawn. It lags behind _moduleType when SetModToDisplay is told not
    // to update or the kind has no data.
    ModuleType modCurrentlyDisplayed = ModuleType::NONE;

    ModuleType Type() const { return _moduleType; }
    void SetModToDisplay(ModuleType type, bool updateIcon);
    void UpdateIcon() { UpdateIcon(_moduleType); }
    // Draws the given kind without storing it in _moduleType.
    virtual void UpdateIcon(ModuleType type);
    void OnEnable() override;

    static void Reflect(eng::Fields<UIModuleDisplay>& f) {
        f("_moduleType", &UIModuleDisplay::_moduleType)("_imgIconBg", &UIModuleDisplay::_imgIconBg);
    }
};

// The status is stored by the SetVisual methods and not computed on reading, so Status() is only
// as fresh as the last update.
class UIModuleDisplayStatus : public UIModuleDisplay {
    ENG_TYPE(UIModuleDisplayStatus, UIModuleDisplay)
  public:
    eng::Ref<eng::Image> imgIcon;
    // Replaces the image's colour while locked; unlocking sets white instead, not the colour it
    // had before.
    glm::vec4 colorLocked{0.3f, 0.3f, 0.3f, 1};
    eng::Ref<eng::Object> visualEquiped;

    ::Status Status() const { return _status; }
    void SetModuleManager(ModulesManager* m);
    void UpdateStatus();
    bool IsLocked() const;
    bool IsEquipped() const;
    void SetVisualLocked();
    void SetVisualUnlocked();
    void SetVisualEquiped(bool enable);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIModuleDisplayStatus>& f) {
        f("imgIcon", &UIModuleDisplayStatus::imgIcon)("colorLocked",
                                                      &UIModuleDisplayStatus::colorLocked);
        f("visualEquiped", &UIModuleDisplayStatus::visualEquiped);
    }

  private:
    ::Status _status = ::Status::Locked;
    // Both managers are kept so that the listeners can be removed from them later.
    eng::Ref<ModulesManager> _modulesManager;
    eng::Ref<DataManager> _saveData;
};
