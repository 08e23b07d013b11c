/*
 * Counts the player's colliders in the zone, so the screen opens with the first one in and closes
 * with the last one out: two colliders take _inside through 1, 2, 1, 0.
 */
#include "core/workshop_zone.h"

#include "core/modal_screens.h"
#include "physics/collider.h"
#include "physics/rigidbody.h"
#include "scene/object.h"

bool WorkshopZone::IsPlayer(const eng::Collider& other) {
    if (other.gameObject().CompareTag("Player")) return true;
    const eng::Rigidbody* rb = other.attachedRigidbody();
    return rb && rb->gameObject().CompareTag("Player");
}

void WorkshopZone::OnTriggerEnter(eng::Collider& other) {
    if (!IsPlayer(other)) return;
    if (_inside++ > 0) return;
    if (ModalScreen* s = Screen()) s->Show(true);
}

void WorkshopZone::OnTriggerExit(eng::Collider& other) {
    // An exit without a counted entry must not take the count below zero.
    if (!IsPlayer(other) || _inside == 0) return;
    if (--_inside > 0) return;
    if (ModalScreen* s = Screen()) s->Show(false);
}
