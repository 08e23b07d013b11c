// BossStep: one stage of a boss, the parts destroyed together before the next
// stage begins. Its parts are the listed ones, then every active part on its
// object and below.
#pragma once

#include <vector>

#include "combat/boss/boss_part.h"
#include "core/ks_behaviour.h"
#include "events/event.h"
#include "scene/ref_fields.h"

class BossStep : public KSBehaviour {
    ENG_TYPE(BossStep, KSBehaviour)
  public:
    // Raised when the stage's last part is destroyed (and on every later report).
    eng::Event<> onFullyDestroyed;
    std::vector<eng::Ref<BossPart>> parts;

    int partLeftCount() const { return _partLeftCount; }

    void LockAllParts();
    // Unlocks the stage's parts.
    void UnlockAllSteps();
    void GetIfFullyDestroyed();

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<BossStep>& f) { f("parts", &BossStep::parts); }

  private:
    int _partLeftCount = 0;
};
