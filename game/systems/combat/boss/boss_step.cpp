#include "combat/boss/boss_step.h"

#include "scene/object.h"

void BossStep::Awake() {
    KSBehaviour::Awake();
    for (BossPart* p : gameObject().GetComponentsInChildren<BossPart>())
        if (p->enabled()) parts.push_back(eng::RefOf(p));
    // Once per entry: a part listed and also found below counts twice and
    // reports twice, so the count still reaches 0 with its death.
    for (auto& r : parts)
        if (BossPart* p = r.get())
            p->onDestroyed.AddListener([this] { GetIfFullyDestroyed(); }, this);
    _partLeftCount = int(parts.size());
}

void BossStep::OnDestroy() {
    KSBehaviour::OnDestroy();
    for (auto& r : parts)
        if (BossPart* p = r.get()) p->onDestroyed.RemoveListener(this);
}

void BossStep::LockAllParts() {
    for (auto& r : parts)
        if (BossPart* p = r.get()) p->LockPart();
}

void BossStep::UnlockAllSteps() {
    for (auto& r : parts)
        if (BossPart* p = r.get()) p->UnlockPart();
}

void BossStep::GetIfFullyDestroyed() {
    _partLeftCount -= 1;
    if (_partLeftCount <= 0) onFullyDestroyed.Invoke();
}
