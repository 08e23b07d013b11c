// A listener reports itself to the audio service while enabled.
#include "audio/audio_listener.h"

#include "audio/audio_system.h"
#include "scene/object.h"

namespace eng {

AudioListener::~AudioListener() {
    if (auto sys = system_.lock()) sys->RemoveListener(this);
}

void AudioListener::OnEnable() {
    if (auto* sys = world().Get<AudioSystem>()) {
        system_ = sys->weak_from_this();
        sys->AddListener(this);
    }
}

void AudioListener::OnDisable() {
    if (auto sys = system_.lock()) sys->RemoveListener(this);
}

}  // namespace eng
