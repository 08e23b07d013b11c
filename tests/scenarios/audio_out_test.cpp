// The mixed sound written to a WAV file: a scripted fight in the sandbox is
// silent until the attack is pressed and loud where its shots and hits are;
// a file that cannot be written is bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "run_game.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
};

std::uint32_t Le(const std::string& s, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(s[at + size_t(i)]);
    return v;
}

// A plain PCM file as the game writes it: the format chunk, then the data.
Wav ReadWav(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0) return w;
    EXPECT_EQ(Le(s, 4, 4), s.size() - 8) << "the RIFF size covers the file";
    w.channels = int(Le(s, 22, 2));
    w.rate = int(Le(s, 24, 4));
    w.bits = int(Le(s, 34, 2));
    const std::uint32_t bytes = Le(s, 40, 4);
    EXPECT_EQ(bytes, s.size() - 44) << "the data size covers the rest";
    w.samples.resize(std::min<size_t>(bytes, s.size() - 44) / 2);
    for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = std::int16_t(Le(s, 44 + i * 2, 2));
    return w;
}

// Root mean square of each game frame's samples (1/60 s), full scale 1.
std::vector<double> FrameLoudness(const Wav& w) {
    const size_t perFrame = size_t(w.rate / 60 * w.channels);
    std::vector<double> out;
    for (size_t at = 0; perFrame && at + perFrame <= w.samples.size(); at += perFrame) {
        double sum = 0;
        for (size_t i = at; i < at + perFrame; ++i) sum += double(w.samples[i]) * w.samples[i];
        out.push_back(std::sqrt(sum / double(perFrame)) / 32768.0);
    }
    return out;
}

TEST(AudioOut, AScriptedFightIsSilentBeforeTheFirstShotAndLoudWhereShotsAndHitsAre) {
    TempDir dir;
    const fs::path wav = dir.path / "fight.wav";
    GameRun r = RunGame(
        {"--headless", "--scene", "Sandbox", "--data-dir", (dir.path / "data").string(), "--script",
         ScenarioScript("sandbox_fight_audio.txt"), "--audio-out", wav.string()},
        dir.path);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const Wav w = ReadWav(wav);
    ASSERT_FALSE(w.samples.empty()) << "no samples in " << wav;
    EXPECT_EQ(w.rate, 48000);
    EXPECT_EQ(w.channels, 2);
    EXPECT_EQ(w.bits, 16);
    const std::vector<double> loud = FrameLoudness(w);
    // Frames 0..300 ran: five seconds at the fixed frame time.
    EXPECT_NEAR(double(loud.size()), 301, 1);

    // The attack is pressed before frame 121 runs: nothing sounds until then.
    constexpr size_t kPress = 121;
    ASSERT_GT(loud.size(), kPress + 80);
    for (size_t f = 0; f < kPress; ++f) ASSERT_LT(loud[f], 1e-4) << "frame " << f;

    // Shots while the button is held, each heard as a burst standing out of
    // quiet: more than one onset, the first soon after the press.
    std::vector<size_t> onsets;
    for (size_t f = kPress; f < loud.size(); ++f)
        if (loud[f] > 0.05 && loud[f - 1] < loud[f] * 0.5) onsets.push_back(f);
    ASSERT_GE(onsets.size(), 2u) << "the shots";
    EXPECT_LT(onsets.front(), kPress + 30) << "the first shot sounds within half a second";
    EXPECT_LE(onsets.back(), 180u + 30) << "and the last soon after the release";
    for (size_t f = 210; f < loud.size(); ++f)
        EXPECT_LT(loud[f], 1e-3) << "quiet again, frame " << f;

    // Those shots hit: the dummy ahead went down.
    const json after = ReadJson(dir.path / "fight_after.json");
    bool down = false;
    for (const auto& t : after["targets"])
        if (t["name"] == "DummyStanding") down = t["life"].get<double>() == 0;
    EXPECT_TRUE(down) << after["targets"].dump();
}

TEST(AudioOut, AFileThatCannotBeWrittenIsBadInput) {
    TempDir dir;
    GameRun r = RunGame({"--headless", "--frames", "2", "--data-dir", (dir.path / "data").string(),
                         "--audio-out", (dir.path / "missing" / "x.wav").string()});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("cannot write the audio file"), std::string::npos) << r.output;
}

}  // namespace
