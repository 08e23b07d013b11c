// Small helpers shared by the audio tests: clips made from literal samples
// and an offline render of the mixer.
#pragma once

#include <memory>
#include <vector>

#include "audio/audio_clip.h"
#include "audio/mixer.h"

namespace eng::test {

inline std::shared_ptr<AudioClip> MakeClip(std::vector<float> samples) {
    auto c = std::make_shared<AudioClip>();
    c->samples = std::move(samples);
    return c;
}

inline std::shared_ptr<AudioClip> ConstantClip(float value, size_t frames) {
    return MakeClip(std::vector<float>(frames, value));
}

// `frames` interleaved stereo frames.
inline std::vector<float> Render(Mixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2);
    m.Mix(out.data(), frames);
    return out;
}

}  // namespace eng::test
