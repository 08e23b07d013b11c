// IManagerSkillInput: whatever turns the fire buttons' holds into skill
// starts (the player's input component). A button reports for its slot
// whether it is held (true) or was released (false).
#pragma once

class IManagerSkillInput {
  public:
    virtual ~IManagerSkillInput() = default;
    virtual void FlagSkillUseIntention(int skillIndex, bool useIntention) = 0;
};
