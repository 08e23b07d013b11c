// Damageable: health that takes damage, heals and dies, with its events.
// First form: the combat code completes it.
#pragma once

#include "core/ks_behaviour.h"
#include "events/event.h"

class Damageable : public KSBehaviour {
    ENG_TYPE(Damageable, KSBehaviour)
public:
    eng::Event<Damageable&> OnDeath;
};
