/*
 * Links the body's animator to the game flow: waking registers a listener for the NextMap clip
 * event, which rebinds the animator and sends the game home.
 */
#include "player/character_tps.h"

#include "core/game_flow.h"
#include "scene/object.h"

void CharacterTPS::Awake() {
    KSBehaviour::Awake();
    animator = eng::RefOf(gameObject().GetComponentInChildren<eng::Animator>());
    // The clip event names the operation it calls.
    if (eng::Animator* a = animator.get()) {
        a->AddEventListener(
            "NextMap", [this](const eng::AnimationEvent&) { NextMap(); }, this);
        // Kept apart from the public animator field, so that OnDestroy unsubscribes from the
        // animator that was subscribed to.
        _listened = animator;
    }
}

void CharacterTPS::OnDestroy() {
    KSBehaviour::OnDestroy();
    if (eng::Animator* a = _listened.get()) a->RemoveEventListeners(this);
}

void CharacterTPS::NextMap() {
    if (eng::Animator* a = animator.get()) a->Rebind();
    if (GameFlow* g = game()) g->setState(GameFlow::States::Home);
}
