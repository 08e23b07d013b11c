/*
 * Raises OnPayloadDetected on every valid entry, and switches on its listed objects as one of that
 * event's own listeners, so others can be added beside it.
 */
#include "events/payload_detector.h"

#include "physics/collider.h"
#include "scene/object.h"

void PayloadDetector::Awake() {
    KSBehaviour::Awake();
    OnPayloadDetected.AddListener(
        [this] {
            for (auto& r : _activateOnDetected)
                if (eng::Object* o = r.get()) o->SetActive(true);
        },
        this);
}

void PayloadDetector::OnTriggerEnter(eng::Collider& other) {
    if (other.isTrigger() || !other.gameObject().CompareTag("Payload")) return;
    OnPayloadDetected.Invoke();
}
