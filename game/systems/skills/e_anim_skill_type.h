// EAnimSkillType: whether a skill fires at once (NONE) or from the owner's
// shooting animation (Shoot).
#pragma once

#include "reflect/enum_names.h"

enum class EAnimSkillType : int { NONE = 0, Shoot = 1 };

ENG_ENUM_NAMES(EAnimSkillType, {EAnimSkillType::NONE, "NONE"}, {EAnimSkillType::Shoot, "Shoot"})
