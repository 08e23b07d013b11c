// PlayerInputs: turns the fire buttons' holds into shots. Each button reports
// for its skill slot whether it is held; every frame the held slots are tried
// in the order they were first reported, aimed at the locked target, so a
// held button keeps firing as fast as its skill allows. While a skill runs
// (a shot waiting for its firing frame) nothing else is tried that frame.
#pragma once

#include <utility>
#include <vector>

#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"
#include "skills/skill_manager.h"
#include "skills/ui/i_manager_skill_input.h"

class PlayerInputs : public KSBehaviour, public IManagerSkillInput {
    ENG_TYPE(PlayerInputs, KSBehaviour)
  public:
    // The live component: the first one to wake (a later one is logged and
    // does not take over).
    static PlayerInputs* Instance(const eng::World& world);

    // The player's skill manager (none: the one on the player, else on this object).
    eng::Ref<SkillManager> skillManager;

    // Slot index and held flag, in the order the slots were first reported;
    // a released slot stays as false.
    const std::vector<std::pair<int, bool>>& skillsPressed() const { return _dictSkillsPressed; }
    bool IsPressed(int skillIndex) const;

    void FlagSkillUseIntention(int skillIndex, bool useIntention) override;
    void ManageInputSkills();
    SkillManager* PlayerSkillManager() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Reflect(eng::Fields<PlayerInputs>& f) {
        f("skillManager", &PlayerInputs::skillManager);
    }

  private:
    // The HUD's fire buttons report to this component and show the player's slots.
    void LinkFireButtons();

    std::vector<std::pair<int, bool>> _dictSkillsPressed;
};
