/*
 * Each call looks its manager up afresh through the world's KSManager, and a missing kit or
 * manager makes the call do nothing. Sounds and pulses go out directly, except the celebration,
 * which is put on another behaviour's routines.
 */
#include "events/race_feedback.h"

#include "core/ks_behaviour.h"
#include "services/ks_manager.h"

namespace RaceFeedback {
namespace {
VibrationManager* Vibrations(const eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    return ks ? ks->vibrationManager.get() : nullptr;
}
}  // namespace

void Play(const eng::World& world, const std::string& name) {
    KSManager* ks = KSManager::instance(world);
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr) s->PlayEffect(name, 1, "", 0.03f);
}

// The pitch is drawn before the manager lookup, so the world's random sequence advances by one
// draw either way.
void PlayVaried(eng::World& world, const std::string& name) {
    const float pitch = world.RandomRange(0.8f, 1.2f);
    KSManager* ks = KSManager::instance(world);
    if (SoundManager* s = ks ? ks->soundManager.get() : nullptr)
        s->PlayEffect(name, 1.f, pitch, "", 0.03f);
}

void SoftPulse(const eng::World& world) {
    if (VibrationManager* v = Vibrations(world)) v->SoftImpact(0.03f, "");
}

void CelebrationPulses(KSBehaviour& owner) {
    for (float at : {0.f, 0.25f, 0.5f}) {
        const eng::World& world = owner.world();
        // The manager is looked up when the pulse fires, not when it is scheduled.
        owner.InvokeCallback(at, [&world] {
            if (VibrationManager* v = Vibrations(world)) v->MediumImpact(0.03f, "");
        });
    }
}
}  // namespace RaceFeedback
