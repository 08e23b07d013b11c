// Frame counting for the silent output.
#include "audio/null_output.h"

#include <cmath>

#include "audio/mixer.h"

namespace eng {

void NullOutput::Advance(double seconds) {
    if (!(seconds > 0)) return;
    carry_ += seconds * Mixer::kSampleRate;
    // A frame time a hair under a whole number of samples (float seconds)
    // still counts as that number, instead of leaving one for the next call.
    const double whole = std::floor(carry_ + 1e-6);
    carry_ -= whole;
    const auto frames = static_cast<long long>(whole);
    frames_ += frames;
    mixer_.Advance(frames);
}

}  // namespace eng
