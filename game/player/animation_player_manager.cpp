/*
 * Keeps an animator already set, otherwise takes one from the children on waking.
 */
#include "player/animation_player_manager.h"

#include "scene/object.h"

void AnimationPlayerManager::Awake() {
    KSBehaviour::Awake();
    if (!_animator) _animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>());
}
