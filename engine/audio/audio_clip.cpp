// Rendering of a clip's recipe after it was loaded.
#include "audio/audio_clip.h"

#include "audio/synth.h"

namespace eng {

void AudioClip::OnLoaded() {
    if (synth.is_null()) return;  // a clip filled in by code keeps its samples
    try {
        samples = Synthesize(synth, sampleRate);
    } catch (const SynthError& e) {
        throw ContentError(name.empty() ? "AudioClip" : name, "(root)", "synth", e.what());
    }
}

}  // namespace eng
