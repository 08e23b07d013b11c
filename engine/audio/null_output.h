// NullOutput: plays nothing but keeps the voices moving at the rate a sound
// card would, so one-shots end and loops wrap the same way in headless runs.
#pragma once

#include "audio/audio_output.h"

namespace eng {

class NullOutput : public AudioOutput {
  public:
    explicit NullOutput(Mixer& mixer) : mixer_(mixer) {}
    bool silent() const override { return true; }
    // Moves the voices on by whole frames; the remainder carries to the next call.
    void Advance(double seconds) override;
    long long framesAdvanced() const { return frames_; }

  private:
    Mixer& mixer_;
    double carry_ = 0;
    long long frames_ = 0;
};

}  // namespace eng
