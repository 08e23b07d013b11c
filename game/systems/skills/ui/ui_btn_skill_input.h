// UIBtnSkillInput: the in-game fire button. A press asks the input manager
// to fire its slot and a release withdraws the wish, so a held button keeps
// firing as fast as the skill's cooldown allows.
#pragma once

#include <memory>

#include "skills/ui/i_manager_skill_input.h"
#include "skills/ui/ui_btn_skill_managed.h"

class UIBtnSkillInput : public UIBtnSkillManaged {
    ENG_TYPE(UIBtnSkillInput, UIBtnSkillManaged)
  public:
    // Every press that reaches an input manager, whichever button (the tutorial listens).
    static eng::Event<>& OnAttack();

    // None reads as no manager once the component behind it is gone.
    IManagerSkillInput* managerSkillInput() const;
    void SetInputManager(IManagerSkillInput* manager);

    void OnBtnClick() override;
    void OnBtnRelease() override;

  private:
    IManagerSkillInput* _manager = nullptr;
    std::weak_ptr<const eng::Shared> _managerLife;
    bool _managerTracked = false;
};
