/*
 * Registers the third-person camera on waking and passes shake gains to the orbit camera's noise
 * stage, doing nothing without one.
 */
#include "camera/cam.h"

#include "scene/object.h"

void CamTPS::Awake() {
    Cam::Awake();
    setCam(this);
    if (eng::VirtualCamera* v = playerVCam.get())
        noiseShake = eng::RefOf(v->gameObject().GetComponent<eng::NoiseStage>());
}

void CamTPS::CMShake(float ampli, float freq) {
    if (eng::NoiseStage* n = noiseShake.get()) {
        n->amplitudeGain = ampli;
        n->frequencyGain = freq;
    }
}
