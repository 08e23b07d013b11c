// A clip's recipe: checked and counted at load, rendered on first use.
#include "audio/audio_clip.h"

#include "audio/synth.h"

namespace eng {

void AudioClip::OnLoaded() {
    try {
        PrepareRecipe();
    } catch (const SynthError& e) {
        throw ContentError(name.empty() ? "AudioClip" : name, "(root)", "synth", e.what());
    }
}

void AudioClip::PrepareRecipe() {
    if (synth.is_null()) return;  // a clip filled in by code keeps its samples
    pendingFrames_ = SynthesizedLength(synth, sampleRate);
    samples.clear();
    pending_ = true;
}

const std::vector<float>& AudioClip::Samples() const {
    if (pending_) {
        // The recipe was checked at load: it renders.
        samples = Synthesize(synth, sampleRate);
        pending_ = false;
    }
    return samples;
}

}  // namespace eng
