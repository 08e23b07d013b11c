// SDL audio device set-up and the pull callback.
#include "audio/audio_device.h"

#include <SDL.h>

#include "audio/mixer.h"

namespace eng {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<AudioDevice> dev(new AudioDevice(mixer));
    SDL_AudioSpec want{};
    want.freq = Mixer::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &AudioDevice::Callback;
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts if the card wants another format.
    dev->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (dev->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(dev->device_, 0);
    return dev;
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // waits for a running callback
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* dev = static_cast<AudioDevice*>(self);
    const int frames = bytes / int(sizeof(float) * Mixer::kChannels);
    dev->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
