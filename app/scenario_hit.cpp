/*
 * Parses a hit line and deals its damage in two passes: first the living objects with that exact
 * name are collected, then each one still there takes the damage.
 */
#include "scenario_hit.h"

#include <cmath>
#include <vector>

#include "combat/damageable.h"
#include "json/number_chars.h"
#include "scene/ref.h"
#include "scene/world.h"

bool ParseHitCommand(std::istringstream& in, ScriptCommand& c, std::string* why) {
    std::string damage;
    float value = 0;
    if (in >> c.name >> damage) {
        // Infinity and NaN are refused along with zero, negatives and text that is no number; the
        // name is already stored by then.
        if (eng::ParseFloat(damage, value) && std::isfinite(value) && value > 0) {
            c.kind = ScriptCommand::Kind::Hit;
            c.value = value;
            return true;
        }
    }
    *why = "expected 'hit NAME DAMAGE' with DAMAGE above 0";
    return false;
}

void ApplyHitCommand(eng::World& world, const ScriptCommand& c) {
    // Held weakly: a death may take other things with it.
    std::vector<eng::Ref<Damageable>> hit;
    for (Damageable* d : world.FindObjectsOfType<Damageable>())
        if (!d->IsDead() && d->gameObject().name() == c.name) hit.push_back(eng::RefOf(d));
    if (hit.empty())
        world.log().Warning("script line " + std::to_string(c.line) + ": nothing alive named " +
                            c.name);
    for (auto& r : hit)
        if (Damageable* d = r.get()) d->TakeDamage(c.value);
}
