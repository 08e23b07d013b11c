// AudioClip: a mono sound the mixer plays. Content files describe it by a
// synthesis recipe ("synth", see synth.h). Loading checks the recipe and
// counts its samples; the samples themselves are rendered when first asked
// for (a mixer that outputs sound asks at each play), so a silent run never
// pays for them and the game needs no shipped sound files.
#pragma once

#include <cstddef>
#include <vector>

#include "resources/asset.h"

namespace eng {

class AudioClip : public Asset {
    ENG_TYPE(AudioClip, Asset)
  public:
    json synth;  // the recipe, as read from content
    // Mono float PCM in -1..1: empty for a loaded recipe until Samples() renders it.
    mutable std::vector<float> samples;
    int sampleRate = 48000;

    // Samples of the clip, rendered or not.
    size_t frameCount() const { return pending_ ? pendingFrames_ : samples.size(); }
    float length() const { return sampleRate > 0 ? float(frameCount()) / float(sampleRate) : 0; }
    // The samples, rendering the recipe on the first call (the main thread's).
    const std::vector<float>& Samples() const;
    bool rendered() const { return !pending_; }

    // Checks `synth` and counts its samples (throws ContentError on a
    // malformed recipe); the rendering waits for Samples().
    void OnLoaded() override;
    // What OnLoaded does, throwing the SynthError itself.
    void PrepareRecipe();

    static void Reflect(Fields<AudioClip>& f) { f("synth", &AudioClip::synth); }

  private:
    mutable bool pending_ = false;
    size_t pendingFrames_ = 0;
};

}  // namespace eng
