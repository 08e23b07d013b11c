// The kinds of shop item: a suit module (unlocked, then equipped at once),
// the double plasma shot, the monumental shot, and a skill.
#pragma once

#include <memory>

#include "economy/ui_shop_item.h"
#include "modules/module_type.h"
#include "skills/so_skill.h"

class UIShopItem_Module : public UIShopItem {
    ENG_TYPE(UIShopItem_Module, UIShopItem)
  public:
    ModuleType _type = ModuleType::NONE;
    static void Reflect(eng::Fields<UIShopItem_Module>& f) {
        f("_type", &UIShopItem_Module::_type);
    }

  protected:
    bool OwnedInSave() const override;
    void Deliver() override;
};

class UIShopItem_DoublePurple : public UIShopItem {
    ENG_TYPE(UIShopItem_DoublePurple, UIShopItem)
  protected:
    bool OwnedInSave() const override;
    void Deliver() override;
};

class UIShopItem_Monumental : public UIShopItem {
    ENG_TYPE(UIShopItem_Monumental, UIShopItem)
  protected:
    bool OwnedInSave() const override;
    void Deliver() override;
};

class UIShopSkill : public UIShopItem {
    ENG_TYPE(UIShopSkill, UIShopItem)
  public:
    std::shared_ptr<SO_Skill> skillData;

    // Copies the definition's description and icon into the entry.
    void UpdateVisualFromScriptable();
    void UpdateIsOwned();
    ESkill SkillEnum() const;

    // The shop's entry copies its skill's icon and text here, before the base
    // shows them, so the two never disagree.
    void Awake() override;

    static void Reflect(eng::Fields<UIShopSkill>& f) { f("skillData", &UIShopSkill::skillData); }

  protected:
    bool OwnedInSave() const override;
    void Deliver() override;
};
