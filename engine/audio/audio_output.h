// AudioOutput: where the mixer's samples go. A sound card (AudioDevice) pulls
// them on its own; the null output, for headless runs and machines without
// sound, only moves the voices on by the time the game tells it.
#pragma once

#include <memory>

namespace eng {

class Log;
class Mixer;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // True when nothing is heard (the null output).
    virtual bool silent() const = 0;
    // Called once a frame with the frame's unscaled time.
    virtual void Advance(double seconds) = 0;
};

// The sound card, unless `headless` or none can be opened; then the null
// output, after one warning line "no audio device: running silent".
std::unique_ptr<AudioOutput> OpenAudioOutput(Mixer& mixer, Log& log, bool headless);

}  // namespace eng
