// WorkshopZone: a trigger volume on the base ship that opens its screen while
// the player stands in it. Each workshop names the screen it opens.
#pragma once

#include "core/ks_behaviour.h"

class ModalScreen;
namespace eng {
class Collider;
}

class WorkshopZone : public KSBehaviour {
    ENG_TYPE(WorkshopZone, KSBehaviour)
  public:
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    // The player stands in it.
    bool IsOccupied() const { return _inside > 0; }

    // A collider of the player's body (tagged "Player"), or of its rigid body.
    static bool IsPlayer(const eng::Collider& other);

  protected:
    virtual ModalScreen* Screen() const { return nullptr; }

  private:
    // The body may bring more than one collider in.
    int _inside = 0;
};
