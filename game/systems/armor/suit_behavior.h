// SuitBehavior: base of the bonus a suit piece may carry. Removal finds it on
// a dropped piece and destroys it at once, which withdraws the bonus.
#pragma once

#include "core/ks_behaviour.h"

class SuitBehavior : public KSBehaviour {
    ENG_TYPE(SuitBehavior, KSBehaviour)
};
