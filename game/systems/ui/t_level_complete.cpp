/*
 * Runs the level-complete banner as a scale tween up to full size whose completion starts the
 * tween back to zero. Both directions share one tween handle, so the latest request replaces the
 * other, and the base Hide runs only after the shrink has ended.
 */
#include "ui/t_level_complete.h"

#include "scene/object.h"
#include "tween/transform_tweens.h"
#include "tween/tween_system.h"

TLevelComplete* TLevelComplete::Find(eng::World& world) {
    return world.FindObjectOfType<TLevelComplete>(true);
}

void TLevelComplete::Awake() {
    KSBehaviour::Awake();
    // The first Display wakes it: that one must not be undone.
    if (!_displaying) KSBehaviour::Hide();
}

void TLevelComplete::OnDestroy() {
    _pop.Kill();
    KSBehaviour::OnDestroy();
}

void TLevelComplete::Display() {
    eng::TweenSystem::Install(world());
    // Set before the base Display, because that call can trigger the first Awake, which hides the
    // banner while the flag is false.
    _displaying = true;
    // A shrink left running would pull the scale down again and hide the banner at its end.
    _pop.Kill();
    transform().setLocalScale(glm::vec3(0));
    KSBehaviour::Display();
    _pop = eng::DOScale(gameObject(), 1.f, kPopDuration)
               .SetEase(eng::Ease::OutBack)
               .OnComplete([this] { Hide(); });
}

void TLevelComplete::Hide() {
    eng::TweenSystem::Install(world());
    _displaying = false;
    _pop.Kill();
    _pop =
        eng::DOScale(gameObject(), 0.f, kPopDuration).SetEase(eng::Ease::InBack).OnComplete([this] {
            KSBehaviour::Hide();
        });
}
