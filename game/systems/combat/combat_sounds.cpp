#include "combat/combat_sounds.h"

#include "scene/world.h"
#include "services/ks_manager.h"

namespace CombatSounds {
namespace {
SoundManager* Sounds(const eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    return ks ? ks->soundManager.get() : nullptr;
}
}  // namespace

void PlayVaried(eng::World& world, const std::string& name) {
    if (name.empty()) return;
    // Drawn even without a sound manager so the random sequence does not
    // depend on whether the kit is present.
    float pitch = world.RandomRange(0.8f, 1.2f);
    if (SoundManager* s = Sounds(world)) s->PlayEffect(name, 1.f, pitch, "", 0.03f);
}

void PlayLoop(const eng::World& world, const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* s = Sounds(world)) s->PlayEffect(name, 1.f, 1.f, true, "", 0.03f);
}

void Stop(const eng::World& world, const std::string& name) {
    if (name.empty()) return;
    if (SoundManager* s = Sounds(world)) s->StopEffect(name);
}

void LightImpact(const eng::World& world) {
    KSManager* ks = KSManager::instance(world);
    if (VibrationManager* v = ks ? ks->vibrationManager.get() : nullptr) v->LightImpact(0.03f, "");
}
}  // namespace CombatSounds
