// Mixing into a WAV file at the game's pace.
#include "audio/wav_file_output.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer.h"

namespace eng {
namespace {

// Shifts the bytes out lowest first, so the header is little-endian, as WAV requires, whatever the
// host's byte order.
void Put32(std::ofstream& f, std::uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    f.write(b, 4);
}

void Put16(std::ofstream& f, std::uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
}

constexpr int kBytesPerFrame = Mixer::kChannels * 2;

}  // namespace

std::unique_ptr<WavFileOutput> WavFileOutput::Open(Mixer& mixer, const std::filesystem::path& path,
                                                   std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the audio file " + path.string();
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<WavFileOutput> out(new WavFileOutput(mixer, std::move(file)));
    // With no frames yet, this header states a data size of 0 and mainly reserves the space. The
    // destructor writes it again at offset 0 with the final count; both have the same length, so
    // the samples after it stay intact.
    out->WriteHeader();
    if (!out->file_) {
        error = "cannot write the audio file " + path.string();
        return nullptr;
    }
    return out;
}

WavFileOutput::~WavFileOutput() {
    file_.seekp(0);
    WriteHeader();
}

// Writes at the current file position, so the caller must be at the start. 1000 stereo frames give
// 4000 data bytes and a RIFF size of 4036; the cap leaves room for those extra 36 in 32 bits.
void WavFileOutput::WriteHeader() {
    // Sizes over 4 GiB do not fit the format; a run that long keeps the cap.
    const auto data =
        std::uint32_t(std::min<long long>(frames_ * kBytesPerFrame, 0xffffffffLL - 36));
    file_.write("RIFF", 4);
    Put32(file_, 36 + data);
    file_.write("WAVEfmt ", 8);
    Put32(file_, 16);
    Put16(file_, 1);  // PCM
    Put16(file_, Mixer::kChannels);
    Put32(file_, Mixer::kSampleRate);
    Put32(file_, Mixer::kSampleRate * kBytesPerFrame);
    Put16(file_, kBytesPerFrame);
    Put16(file_, 16);
    file_.write("data", 4);
    Put32(file_, data);
    file_.flush();
}

void WavFileOutput::Advance(double seconds) {
    if (!(seconds > 0)) return;
    carry_ += seconds * Mixer::kSampleRate;
    // As the null output: a hair under a whole sample count still counts as it.
    const double whole = std::floor(carry_ + 1e-6);
    // Keeps the fraction for the next call: 1/90 s at 48 kHz is 533.33 frames, so 533 are mixed
    // and 0.33 carries. After rounding up by the tolerance, the carry can be slightly negative,
    // which keeps the total exact.
    carry_ -= whole;
    const auto frames = static_cast<int>(whole);
    if (frames <= 0) return;
    mix_.resize(size_t(frames) * Mixer::kChannels);
    pcm_.resize(mix_.size());
    mixer_.Mix(mix_.data(), frames);
    // Clamping first keeps loud mixes from overflowing 16 bits; -1 and 1 map to -32767 and 32767.
    for (size_t i = 0; i < mix_.size(); ++i)
        pcm_[i] = std::int16_t(std::lround(std::clamp(mix_[i], -1.f, 1.f) * 32767.f));
    file_.write(reinterpret_cast<const char*>(pcm_.data()),
                std::streamsize(pcm_.size() * sizeof(std::int16_t)));
    frames_ += frames;
}

}  // namespace eng
