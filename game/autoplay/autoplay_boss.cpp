/*
 * Looks for a BossPart on the damageable's own object; without one, nothing counts as locked.
 */
#include "autoplay/autoplay_boss.h"

#include "combat/boss/boss_part.h"
#include "combat/damageable.h"
#include "scene/object.h"

namespace autoplay {

bool IsLockedBossPart(const Damageable& d) {
    const BossPart* part = d.gameObject().GetComponent<BossPart>();
    return part && part->IsLocked();
}

}  // namespace autoplay
