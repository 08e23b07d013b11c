// Interractable: a thing the player uses by walking up to it and pressing the
// interact button (chests, characters). Entering its trigger zone swaps the
// jump button for the interact button and listens to the player's interact
// press; leaving swaps back. Subclasses override Interract (and Exit, calling
// the base first).
#pragma once

#include "core/ks_behaviour.h"

class Interractable : public KSBehaviour {
    ENG_TYPE(Interractable, KSBehaviour)
  public:
    // The thing can be used now; a zone entered while false offers nothing.
    bool interractable = true;

    // Swaps the buttons back and drops this thing's listener only, so leaving
    // one zone never disarms another the player still stands in.
    virtual void Exit();
    // The action; the base does nothing.
    virtual void Interract() {}

    // True while this thing listens to the player's interact press.
    bool listening() const { return _listening; }

    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    void OnDestroy() override;

    static void Reflect(eng::Fields<Interractable>& f) {
        f("interractable", &Interractable::interractable);
    }

  protected:
    // Stops listening and shows the jump button again (what an action that
    // ends the use, like opening a chest, does before its own work).
    void StopListening();
    static bool IsPlayerCollider(const eng::Collider& other);

  private:
    bool _listening = false;
};
