// The sound synthesiser: renders a small JSON recipe into mono PCM, so every
// named sound of the game exists without shipped audio files.
//
// A recipe is one object. Clip keys:
//   "duration" s     clip length (required for loops; otherwise the end of the
//                    last layer, plus the echo tail)
//   "peak"   0..1    the rendered clip is scaled so its loudest sample is this (0.7)
//   "seed"   int     noise seed (1); the same recipe always gives the same samples
//   "loop"   bool    loopable clip: whatever sounds past the end wraps to the
//                    start, so a layer's release overlaps its own attack (false)
//   "echo"   [delay s, feedback 0..1]   feedback delay over the whole clip
//   "layers" [...]   layers mixed together; without it the recipe itself is the
//                    only layer
// Layer keys:
//   "wave"     sine | square | saw | triangle | noise          (sine)
//   "freq"     Hz, or [start, end] swept over each note        (440)
//              (noise: a sample-and-hold rate; without it, white noise)
//   "curve"    exp | linear: how the sweeps move               (exp)
//   "duty"     square pulse width 0..1                         (0.5)
//   "env"      [attack s, decay s, sustain 0..1, release s]; the release ends
//              with the note                                   ([0.005, 0, 1, 0.02])
//   "volume"   layer gain                                      (1)
//   "start"    s from the clip start                           (0)
//   "duration" s; default: to the clip end (loops: clip length + release)
//   "lowpass"  Hz, or [start, end]: two-pole low-pass          (off)
//   "highpass" Hz: one-pole high-pass                          (off)
//   "vibrato"  [rate Hz, depth semitones]                      (off)
//   "notes"    a sequence played one per "step" s: a number (semitones over
//              "freq"), a list of numbers (a chord), null (a rest) or "-"
//              (holds the previous note one more step)
//   "step" s, "gate" 0..1 (sounding part of the last step, 1), "repeat" n (1)
//   "seed"     int, this layer's noise seed (clip seed + layer index)
#pragma once

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

// A malformed recipe: the message names the layer and the key.
struct SynthError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<float> Synthesize(const nlohmann::json& recipe, int sampleRate = 48000);
// How many samples Synthesize would give, without rendering them (checks the recipe as it does).
size_t SynthesizedLength(const nlohmann::json& recipe, int sampleRate = 48000);

}  // namespace eng
