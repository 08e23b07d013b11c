/*
 * Turns the noise clock into position and rotation offsets without changing any state, so repeated
 * calls between clock steps agree.
 */
#include "camera/noise_stage.h"

#include "camera/perlin.h"

namespace eng {

void NoiseStage::Sample(glm::vec3& positionOffset, glm::vec3& rotationOffset) const {
    positionOffset = glm::vec3(0);
    rotationOffset = glm::vec3(0);
    if (amplitudeGain == 0) return;
    // Six channels, each its own curve.
    const double t = clock_;
    for (int i = 0; i < 3; ++i) {
        positionOffset[i] =
            positionAmplitude[i] * amplitudeGain * Perlin1D(t * positionFrequency[i], seed * 6 + i);
        rotationOffset[i] = rotationAmplitude[i] * amplitudeGain *
                            Perlin1D(t * rotationFrequency[i], seed * 6 + 3 + i);
    }
}

}  // namespace eng
