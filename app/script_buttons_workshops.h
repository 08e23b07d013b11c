// "button" lines for the workshop screens:
//   buyNAME          the shop item NAME's price button (buyModuleTurret,
//                    buyDoublePurple, buyMonumental, buySkillLaser ...)
//   skillSKILL       a skill of the skill workshop (skillLaser)
//   skillslotN       its slot N (0 attack, 1, 2)
//   modKIND          a module kind of the module workshop (modTurret)
//   modslotN         its slot N
//   modupgrade       the selected module's upgrade button
//   armorNAME        the armor workshop's slot (armorBasic, armorVitality ...)
//   shopclose skillsclose modulesclose armorclose
// False when `name` is none of them.
#pragma once

#include <string>

namespace eng {
class World;
}

bool PressWorkshopButton(eng::World& world, const std::string& name, const std::string& action);
