// AudioClip: a mono sound the mixer plays. Content files describe it by a
// synthesis recipe ("synth", see synth.h); the samples are rendered once,
// right after loading, so the game needs no shipped sound files.
#pragma once

#include <vector>

#include "resources/asset.h"

namespace eng {

class AudioClip : public Asset {
    ENG_TYPE(AudioClip, Asset)
  public:
    json synth;                  // the recipe, as read from content
    std::vector<float> samples;  // mono float PCM in -1..1
    int sampleRate = 48000;

    float length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0; }

    // Renders `synth` into `samples` (throws SynthError on a malformed recipe).
    void OnLoaded() override;

    static void Reflect(Fields<AudioClip>& f) { f("synth", &AudioClip::synth); }
};

}  // namespace eng
