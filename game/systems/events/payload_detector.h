// PayloadDetector: a trigger volume on an escort's track that raises its
// event when the payload (a solid collider tagged "Payload") enters it. The
// scene wires it by listing objects to switch on.
#pragma once

#include <vector>

#include "core/ks_behaviour.h"
#include "events/event.h"

class PayloadDetector : public KSBehaviour {
    ENG_TYPE(PayloadDetector, KSBehaviour)
  public:
    eng::Event<> OnPayloadDetected;
    // Switched on when the payload is detected.
    std::vector<eng::Ref<eng::Object>> _activateOnDetected;

    void Awake() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void Reflect(eng::Fields<PayloadDetector>& f) {
        f("_activateOnDetected", &PayloadDetector::_activateOnDetected);
    }
};
