// NoiseStage: the Perlin-noise stage of a virtual camera: a hand-held wobble
// of position and rotation on top of the camera's pose. The built-in profile
// below is scaled by the two gains at run time (0 amplitude: no wobble).
// Sits on the virtual camera's object.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "scene/component.h"

namespace eng {

class NoiseStage : public Component {
    ENG_TYPE(NoiseStage, Component)
  public:
    float amplitudeGain = 1;
    float frequencyGain = 1;
    // The profile: per-axis amplitudes (units; degrees) and frequencies (Hz).
    glm::vec3 positionAmplitude{0.08f, 0.08f, 0.04f};
    glm::vec3 positionFrequency{1.1f, 1.3f, 0.7f};
    glm::vec3 rotationAmplitude{1.2f, 1.2f, 0.6f};
    glm::vec3 rotationFrequency{0.9f, 1.2f, 0.6f};
    std::uint32_t seed = 1;

    // Moves the noise clock; the frequency gain speeds it up without a jump in phase.
    void Advance(float dt) { clock_ += double(dt) * frequencyGain; }
    // Offsets now: position in camera axes, rotation in Euler degrees.
    void Sample(glm::vec3& positionOffset, glm::vec3& rotationOffset) const;
    double clock() const { return clock_; }

    static void Reflect(Fields<NoiseStage>& f) {
        f("amplitudeGain", &NoiseStage::amplitudeGain)("frequencyGain", &NoiseStage::frequencyGain)(
            "positionAmplitude", &NoiseStage::positionAmplitude)(
            "positionFrequency", &NoiseStage::positionFrequency)("rotationAmplitude",
                                                                 &NoiseStage::rotationAmplitude)(
            "rotationFrequency", &NoiseStage::rotationFrequency)("seed", &NoiseStage::seed);
    }

  private:
    double clock_ = 0;
};

}  // namespace eng
