/*
 * Schedules its object's destruction on Awake, reading lifetime just then.
 */
#include "combat/effect_lifetime.h"

void EffectLifetime::Awake() {
    KSBehaviour::Awake();
    world().Destroy(&gameObject(), lifetime);
}
