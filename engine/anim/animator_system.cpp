/*
 * Registers one animation service per world and evaluates its live, enabled animators in the
 * Animation stage.
 */
#include "anim/animator_system.h"

#include <algorithm>

#include "anim/animator.h"

namespace eng {

AnimatorSystem& AnimatorSystem::Install(World& world) {
    // Repeated calls return the existing service, so AddSystem runs once for it.
    if (auto* s = world.Get<AnimatorSystem>()) return *s;
    auto& s = world.Add<AnimatorSystem>(std::make_shared<AnimatorSystem>());
    world.AddSystem(SystemKind::Animators, &s);
    return s;
}

void AnimatorSystem::Add(Animator* animator) {
    if (std::none_of(animators_.begin(), animators_.end(),
                     [&](const Ref<Animator>& r) { return r == animator; }))
        animators_.push_back(RefOf(animator));
}

void AnimatorSystem::Remove(Animator* animator) {
    // Also drops Refs that have become null.
    std::erase_if(animators_, [&](const Ref<Animator>& r) { return !r || r == animator; });
}

void AnimatorSystem::Run(Stage stage, World& world) {
    if (stage != Stage::Animation) return;
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    // A copy: events may enable or disable animators.
    const std::vector<Ref<Animator>> now = animators_;
    const float dt = world.time().deltaTime;
    // The copy may hold animators destroyed or disabled earlier in this pass, hence both checks.
    // One added meanwhile waits for the next Run.
    for (const Ref<Animator>& r : now)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Evaluate(dt);
}

}  // namespace eng
