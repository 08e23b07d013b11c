// The quest and conversation buttons by the names scenario scripts give them:
// quests (the HUD button of the quest window), questsClose, questClaim (the
// first card whose claim shows), questAccept and questClose (the giver's
// panel), talkYes, talkYesFree, talkYesVideo and talkNo (the open talk).
#pragma once

#include <string_view>

#include "core/script_controls.h"

namespace eng {
class Button;
class World;
}  // namespace eng

// The named button, shown or not; null for an unknown name or when its
// screen is not in the scene.
eng::Button* QuestButtonNamed(eng::World& world, std::string_view name);

// Presses it as a finger would. False when the name is none of these; a
// hidden or missing button is logged and left alone.
bool PressQuestButton(eng::World& world, std::string_view name,
                      ScriptControls::ButtonAction action);
