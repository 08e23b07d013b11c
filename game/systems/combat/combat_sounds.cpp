#include "combat/combat_sounds.h"

#include "scene/world.h"
#include "services/ks_manager.h"

namespace CombatSounds {
namespace {
SoundManager* Sounds() {
    KSManager* ks = KSManager::instance();
    return ks ? ks->soundManager.get() : nullptr;
}
}  // namespace

void PlayVaried(eng::World& world, const std::string& name) {
    if (name.empty()) return;
    // Drawn even without a sound manager so the random sequence does not
    // depend on whether the kit is present.
    float pitch = world.RandomRange(0.8f, 1.2f);
    if (SoundManager* s = Sounds()) s->PlayEffect(name, 1.f, pitch, "", 0.03f);
}

void PlayLoop(const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* s = Sounds()) s->PlayEffect(name, 1.f, 1.f, true, "", 0.03f);
}

void Stop(const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* s = Sounds()) s->StopEffect(name);
}

void LightImpact() {
    KSManager* ks = KSManager::instance();
    if (VibrationManager* v = ks ? ks->vibrationManager.get() : nullptr) v->LightImpact(0.03f, "");
}
}  // namespace CombatSounds
