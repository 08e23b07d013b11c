// The parsed form of a synthesis recipe (see synth.h for the JSON keys):
// what the renderer in synth.cpp plays. Internal to the audio service.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng::synth {

enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Env {
    double a = 0.005, d = 0, s = 1, r = 0.02;
};

struct Event {
    double start = 0, length = 0;
    std::vector<double> semis;
};

struct Layer {
    Wave wave = Wave::Sine;
    double f0 = 440, f1 = 440;
    bool hasFreq = false;
    bool expCurve = true;
    double duty = 0.5;
    Env env;
    double volume = 1;
    double lp0 = 0, lp1 = 0;
    double hp = 0;
    double vibRate = 0, vibDepth = 0;
    std::uint32_t seed = 1;
    std::vector<Event> events;
};

struct Recipe {
    double duration = -1;
    double peak = 0.7;
    std::uint32_t seed = 1;
    bool loop = false;
    double echoDelay = 0, echoFeedback = 0;
    std::vector<Layer> layers;
};

// Checks every key and value; throws SynthError naming the layer and key.
Recipe ParseRecipe(const nlohmann::json& recipe);

}  // namespace eng::synth
