// EAnimSkillType: whether a skill fires at once (NONE) or from the owner's
// shooting animation (Shoot).
#pragma once

enum class EAnimSkillType : int { NONE = 0, Shoot = 1 };
