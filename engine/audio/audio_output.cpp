// Choice between the sound card and the silent output.
#include "audio/audio_output.h"

#include "audio/audio_device.h"
#include "audio/null_output.h"
#include "log/log.h"

namespace eng {

std::unique_ptr<AudioOutput> OpenAudioOutput(Mixer& mixer, Log& log, bool headless) {
    if (!headless) {
        std::string error;
        if (auto dev = AudioDevice::Open(mixer, error)) return dev;
        log.Warning("no audio device: running silent");
        log.Dev(LogLevel::Info, "audio: " + error);
    }
    return std::make_unique<NullOutput>(mixer);
}

}  // namespace eng
