// CharacterTPS: the player's visible body (a child of the player). It owns
// the body's animator and receives the clip event that ends a map.
#pragma once

#include "anim/animator.h"
#include "core/ks_behaviour.h"
#include "scene/ref_fields.h"

class CharacterTPS : public KSBehaviour {
    ENG_TYPE(CharacterTPS, KSBehaviour)
  public:
    // Found among the children when it wakes.
    eng::Ref<eng::Animator> animator;

    // Back to the animator's default state, then home: the map is rebuilt
    // and the player respawns.
    void NextMap();

    void Awake() override;
    void OnDestroy() override;

  private:
    eng::Ref<eng::Animator> _listened;
};
