// The state dump: one JSON object describing the running game, written by
// the headless runner (--dump, and "dump" lines of a scenario script).
#pragma once

#include <nlohmann/json.hpp>

namespace eng {
class Object;
class World;
}  // namespace eng

nlohmann::json BuildStateDump(eng::World& world);
// The "hud" section: what the HUD shows (tutorial, life, map progress ...).
nlohmann::json HudStateDump(eng::World& world);

// The ads state, the kit's panels and the chests (state_dump_ads.cpp).
void AddAdsDump(eng::World& world, nlohmann::json& dump);
// The workshops, the shop and what the player owns (state_dump_workshops.cpp).
void AddWorkshopsDump(eng::World& world, nlohmann::json& dump);

// "store": what has not reached the store file yet (state_dump_store.cpp).
nlohmann::json StoreStateDump(eng::World& world);

// The "feel" section: the camera's clearance, the hit feedback on screen.
nlohmann::json FeelStateDump(eng::World& world);

// "buttonScales": the scale each active HUD button is drawn at, 1 at rest,
// 0 once its hide has shrunk it away (state_dump_buttons.cpp).
nlohmann::json ButtonScalesStateDump(eng::World& world);
// "tutorialHint": the tutorial's hint on screen and the HUD button under its
// finger (state_dump_tutorial.cpp).
nlohmann::json TutorialHintStateDump(eng::World& world);
// The scale an interface object is drawn at: its own times its parents' up to its canvas.
float ScaleInCanvas(const eng::Object& o);
