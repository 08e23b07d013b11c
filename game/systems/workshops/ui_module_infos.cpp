/*
 * Fills the panel for one module kind and runs its upgrade purchase. SetType only looks up the
 * kind's data, so UpdateUI has to follow it to show the change. A purchase goes from OnBuyUpgrade
 * through the interstitial to FinishUpgrade, with _pending held in between; without an ads manager
 * the second half runs at once.
 */
#include "workshops/ui_module_infos.h"

#include <string>

#include "core/data_manager.h"
#include "modules/so_module.h"
#include "modules/so_suit_module_data.h"
#include "scene/object.h"
#include "services/ads_manager.h"
#include "services/ks_manager.h"

ModuleType UIModuleInfos::SelectedType() const {
    return _modInfos ? _modInfos->moduleEnum : ModuleType::NONE;
}

void UIModuleInfos::Awake() {
    KSBehaviour::Awake();
    SO_Module::OnAnyAddLevel(world()).AddListener(
        [this](ModuleType t, int l) { OnAnyAddLevel(t, l); }, this);
    // Lets OnDestroy skip the removal when Awake never ran.
    _listening = true;
    if (UIBtnBuy* b = btn_Buy.get()) {
        b->OnClickBuyValid.AddListener([this] { OnBuyUpgrade(); }, this);
        _wiredBuy = btn_Buy;
    }
    UpdateUI();
}

void UIModuleInfos::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (_listening) SO_Module::OnAnyAddLevel(world()).RemoveListener(this);
    if (UIBtnBuy* b = _wiredBuy.get()) b->OnClickBuyValid.RemoveListener(this);
}

void UIModuleInfos::SetType(ModuleType type) {
    _modInfos = type == ModuleType::NONE ? nullptr : SO_SuitModuleData::GetModuleSO(world(), type);
}

void UIModuleInfos::UpdateUI() {
    SO_Module* so = _modInfos;
    if (eng::Object* c = content.get()) c->SetActive(so != nullptr);
    if (!so) return;
    if (eng::Text* t = tx_Name.get()) t->text = so->Name();
    if (eng::Text* t = tx_Desc.get()) t->text = so->Desc();
    if (eng::Text* t = tx_Level.get()) t->text = "Lv. " + std::to_string(so->Level());
    if (eng::Image* i = img_Icon.get()) i->sprite = so->Icon();
    // Both are needed: a level below the maximum may still have no price, and the section is then
    // hidden.
    const bool more = !so->IsMaxLevel() && so->HasNextLevelPrice();
    if (eng::Object* u = upgradeSection.get()) u->SetActive(more);
    if (!more) return;
    if (UIBtnBuy* b = btn_Buy.get()) b->SetPrice(so->GetNextLevelPrice());
}

void UIModuleInfos::OnBuyUpgrade() {
    SO_Module* so = _modInfos;
    // One request at a time: taps while the ad runs buy nothing more.
    if (_pending || !so || so->IsMaxLevel() || !so->HasNextLevelPrice()) return;
    const int price = so->GetNextLevelPrice();
    // Set before the ad is requested, because done() may run at once and clears the flag; set
    // afterwards, it would stay true and block later purchases.
    _pending = true;
    // The callback can outlive the panel, so it goes through a reference and does nothing once the
    // panel is gone.
    eng::Ref<UIModuleInfos> self = eng::RefOf(this);
    auto done = [self, so, price] {
        if (UIModuleInfos* me = self.get()) me->FinishUpgrade(so, price);
    };
    KSManager* ks = ksManager();
    if (AdsManager* ads = ks ? ks->adsManager.get() : nullptr)
        ads->ShowInterstitial(done, -1, false);
    else
        done();
}

void UIModuleInfos::FinishUpgrade(SO_Module* so, int price) {
    _pending = false;
    DataManager* dm = dataManager();
    // Checked again after the ad: the same kind still chosen, its price
    // unchanged, the level below the maximum and the balance enough.
    if (!dm || so != _modInfos || so->IsMaxLevel() || !so->HasNextLevelPrice() ||
        so->GetNextLevelPrice() != price || dm->GetCurrencySoftCount() < price) {
        // Every failed check ends here, a low balance too. A price of 100 at the click and 150
        // after the ad, say, buys nothing.
        world().log().Info("[UIModuleInfos] Upgrade dropped: the choice changed meanwhile");
        UpdateUI();
        return;
    }
    so->TryBuyNextLevel(*dm);
    UpdateUI();
}

void UIModuleInfos::OnAnyAddLevel(ModuleType type, int) {
    if (_modInfos && type == _modInfos->moduleEnum) UpdateUI();
}
