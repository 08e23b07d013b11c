// AudioDevice: an SDL audio device that pulls 48 kHz stereo float from the
// mixer in SDL's callback thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "audio/audio_output.h"

namespace eng {

class AudioDevice : public AudioOutput {
  public:
    // The default device, or null with the reason in `error`.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& error);
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool silent() const override { return false; }
    void Advance(double) override {}  // the device's clock drives the voices

  private:
    AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
};

}  // namespace eng
