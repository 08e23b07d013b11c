/*
 * Moves the player to a named workshop of the base ship or to the deck. The parser accepts just
 * the names in kPlaces, and StationOf maps all of them but deck, which is the ship's own position,
 * to a station object. Applying a line changes the position and touches no screen itself.
 */
#include "scenario_workshops.h"

#include <algorithm>
#include <iterator>

#include "core/workshop_zone.h"
#include "flow/base_ship.h"
#include "motor/character_motor.h"
#include "player/player_tps.h"
#include "scene/object.h"
#include "scene/world.h"

namespace {
// A new place needs an entry here and a case in StationOf, or goto warns that it is not on the
// ship.
constexpr const char* kPlaces[] = {"shop", "skills", "modules", "armor", "deck"};

eng::Object* StationOf(const BaseShip& ship, const std::string& place) {
    if (place == "shop") return ship.shop.get();
    if (place == "skills") return ship.skillBinding.get();
    if (place == "modules") return ship.modules.get();
    if (place == "armor") return ship.armors.get();
    return nullptr;
}
}  // namespace

bool ParseGotoLine(std::istringstream& in, ScriptCommand& c, std::string* why) {
    c.kind = ScriptCommand::Kind::Goto;
    if (!(in >> c.name) ||
        std::find(std::begin(kPlaces), std::end(kPlaces), c.name) == std::end(kPlaces)) {
        *why = "expected 'goto shop|skills|modules|armor|deck'";
        return false;
    }
    return true;
}

void ApplyGotoCommand(eng::World& world, const ScriptCommand& c) {
    const std::string where = "script line " + std::to_string(c.line) + ": ";
    BaseShip* ship = world.FindObjectOfType<BaseShip>();
    PlayerTPS* p = KSBehaviour::player(world);
    if (!ship || !p) {
        world.log().Warning(where + "no base ship or no player");
        return;
    }
    // Raised by 0.1 above the origin, as the zone target is below: a ship at height 2 gives 2.1.
    glm::vec3 to = ship->transform().position() + glm::vec3(0, 0.1f, 0);
    if (c.name != "deck") {
        eng::Object* station = StationOf(*ship, c.name);
        WorkshopZone* zone =
            station ? station->GetComponentInChildren<WorkshopZone>(true) : nullptr;
        // A zone found means station is not null, so the second test can use it. A station
        // switched off counts as absent.
        if (!zone || !station->activeInHierarchy()) {
            world.log().Warning(where + "the " + c.name + " workshop is not on the ship");
            return;
        }
        to = zone->transform().position() + glm::vec3(0, 0.1f, 0);
    }
    if (eng::CharacterMotor* m = p->gameObject().GetComponent<eng::CharacterMotor>())
        m->SetPosition(to);
    else
        p->transform().setPosition(to);
}
