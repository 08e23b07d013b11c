// WavFileOutput: the mixer's output written to a WAV file (48 kHz, stereo,
// 16-bit) instead of a sound card. The game's clock drives it, so a run with
// a fixed frame time gives the same file every time, headless or not.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/audio_output.h"

namespace eng {

class WavFileOutput : public AudioOutput {
  public:
    // A new file at `path` (replacing one that is there), or null with the
    // reason in `error`.
    static std::unique_ptr<WavFileOutput> Open(Mixer& mixer, const std::filesystem::path& path,
                                               std::string& error);
    // Completes the header with the length written.
    ~WavFileOutput() override;
    WavFileOutput(const WavFileOutput&) = delete;
    WavFileOutput& operator=(const WavFileOutput&) = delete;

    bool silent() const override { return false; }
    // Mixes whole sample frames of `seconds`; the remainder carries to the next call.
    void Advance(double seconds) override;
    long long framesWritten() const { return frames_; }

  private:
    WavFileOutput(Mixer& mixer, std::ofstream file) : mixer_(mixer), file_(std::move(file)) {}
    void WriteHeader();

    Mixer& mixer_;
    std::ofstream file_;
    double carry_ = 0;
    long long frames_ = 0;
    std::vector<float> mix_;
    std::vector<std::int16_t> pcm_;
};

}  // namespace eng
