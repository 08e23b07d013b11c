#include "camera/cam.h"

void CamTPS::Awake() {
    Cam::Awake();
    setCam(this);
}
