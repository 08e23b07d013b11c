/*
 * Raises the button's own event first, then passes the press or release to the input manager as a
 * wish for this slot.
 */
#include "skills/ui/ui_btn_skill_input.h"

eng::Event<>& UIBtnSkillInput::OnAttack() {
    static eng::Event<> event;
    return event;
}

IManagerSkillInput* UIBtnSkillInput::managerSkillInput() const {
    // Once the tracked owner has expired, the raw pointer dangles and must not be handed out.
    if (_managerTracked && _managerLife.expired()) return nullptr;
    return _manager;
}

void UIBtnSkillInput::SetInputManager(IManagerSkillInput* manager) {
    _manager = manager;
    _managerLife.reset();
    _managerTracked = false;
    // Only a manager that is also an eng::Shared can be tracked; for a null manager the cast gives
    // null as well.
    if (auto* s = dynamic_cast<const eng::Shared*>(manager)) {
        _managerLife = s->weak_from_this();
        _managerTracked = true;
    }
}

void UIBtnSkillInput::OnBtnClick() {
    OnBtnClickEvent.Invoke();
    if (IManagerSkillInput* m = managerSkillInput()) {
        m->FlagSkillUseIntention(skillIndex, true);
        OnAttack().Invoke();
    }
}

void UIBtnSkillInput::OnBtnRelease() {
    OnBtnReleaseEvent.Invoke();
    if (IManagerSkillInput* m = managerSkillInput()) m->FlagSkillUseIntention(skillIndex, false);
}
