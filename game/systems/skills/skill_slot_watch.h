// Follows the slot changes (equip and unequip) of one skill manager at a time,
// for the displays and buttons that show what a slot holds.
#pragma once

#include <functional>

#include "scene/ref.h"
#include "skills/skill_manager.h"

class SkillSlotWatch {
  public:
    // Stops following the previous manager, then calls `onChange(slot)` on every
    // equip and unequip of `m` (none: follows nothing).
    void Watch(SkillManager* m, const void* owner, std::function<void(int)> onChange) {
        Stop(owner);
        _listened = eng::RefOf(m);
        if (!m) return;
        m->OnEquipSkill.AddListener(onChange, owner);
        m->OnUnEquipSkill.AddListener(std::move(onChange), owner);
    }
    void Stop(const void* owner) {
        if (SkillManager* old = _listened.get()) {
            old->OnEquipSkill.RemoveListener(owner);
            old->OnUnEquipSkill.RemoveListener(owner);
        }
        _listened = {};
    }

  private:
    eng::Ref<SkillManager> _listened;
};
