// What the autoplay bot knows of bosses: a part whose stage has not begun
// cannot be locked on, so shooting at it is wasted; it goes for the parts of
// the current stage (and the squads their hangars send out).
#pragma once

class Damageable;

namespace autoplay {

// `d` is the health of a boss part that is locked (its stage waits).
bool IsLockedBossPart(const Damageable& d);

}  // namespace autoplay
