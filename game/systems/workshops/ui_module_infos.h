// UIModuleInfos: the module screen's panel for the selected kind: name,
// description, "Lv. N" and, below the maximum, the upgrade with its price.
// An upgrade waits for the paced interstitial; it is taken at the click and
// checked again when the ad is done, so it is never paid twice.
#pragma once

#include "core/ks_behaviour.h"
#include "economy/ui_btn_buy.h"
#include "modules/module_type.h"
#include "scene/ref_fields.h"
#include "ui/image.h"
#include "ui/text.h"

class SO_Module;

class UIModuleInfos : public KSBehaviour {
    ENG_TYPE(UIModuleInfos, KSBehaviour)
  public:
    eng::Ref<eng::Text> tx_Name, tx_Level, tx_Desc;
    eng::Ref<eng::Image> img_Icon;
    eng::Ref<UIBtnBuy> btn_Buy;
    eng::Ref<eng::Object> content;
    eng::Ref<eng::Object> upgradeSection;

    SO_Module* modInfos() const { return _modInfos; }
    ModuleType SelectedType() const;
    bool IsUpgradePending() const { return _pending; }

    void SetType(ModuleType type);
    void UpdateUI();
    void OnBuyUpgrade();
    void OnAnyAddLevel(ModuleType type, int level);

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<UIModuleInfos>& f) {
        f("tx_Name", &UIModuleInfos::tx_Name)("tx_Level", &UIModuleInfos::tx_Level)(
            "tx_Desc", &UIModuleInfos::tx_Desc)("img_Icon", &UIModuleInfos::img_Icon);
        f("btn_Buy", &UIModuleInfos::btn_Buy)("content", &UIModuleInfos::content)(
            "upgradeSection", &UIModuleInfos::upgradeSection);
    }

  private:
    void FinishUpgrade(SO_Module* so, int price);
    SO_Module* _modInfos = nullptr;
    bool _pending = false;
    eng::Ref<UIBtnBuy> _wiredBuy;
    bool _listening = false;
};
