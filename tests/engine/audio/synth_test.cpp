// The synthesiser: determinism, lengths, pitch, loops and recipe errors.
#include "audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "audio/audio_clip.h"
#include "resources/resources.h"
#include "scene/world.h"

namespace eng {
namespace {

using nlohmann::json;

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

TEST(Synth, SameRecipeSameSamplesAndTheSeedMatters) {
    json r = {{"duration", 0.1}, {"wave", "noise"}, {"lowpass", 2000}};
    auto a = Synthesize(r), b = Synthesize(r);
    EXPECT_EQ(a, b);
    r["seed"] = 2;
    EXPECT_NE(Synthesize(r), a);
}

TEST(Synth, LengthFollowsDurationNotesAndEcho) {
    EXPECT_EQ(Synthesize({{"duration", 0.25}}).size(), 12000u);
    // Four steps of 0.1 s played twice: 0.8 s.
    EXPECT_EQ(Synthesize({{"notes", {0, 4, 7, "-"}}, {"step", 0.1}, {"repeat", 2}}).size(), 38400u);
    // The clip ends when its last layer does.
    EXPECT_EQ(Synthesize(json::parse(
                             R"({"layers": [{"duration": 0.1}, {"start": 0.2, "duration": 0.3}]})"))
                  .size(),
              24000u);
    // An echo lengthens the clip until its repeats fade out (0.5^7 < 1 %).
    EXPECT_EQ(
        Synthesize(json::parse(R"({"layers": [{"duration": 0.1}], "echo": [0.1, 0.5]})")).size(),
        size_t(std::lround((0.1 + 0.7) * 48000)));
}

TEST(Synth, PeakIsNormalised) {
    auto s = Synthesize(
        {{"duration", 0.1}, {"wave", "saw"}, {"freq", 220}, {"volume", 5}, {"peak", 0.6}});
    EXPECT_NEAR(Peak(s), 0.6f, 1e-6f);
}

// Rising zero crossings over a steady stretch: the frequency the tone has.
double MeasuredHz(const std::vector<float>& s, size_t from, size_t to) {
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    return crossings / (double(to - from) / 48000.0);
}

TEST(Synth, OscillatorsPlayTheirFrequency) {
    for (const char* wave : {"sine", "square", "saw", "triangle"}) {
        auto s = Synthesize({{"duration", 1.0}, {"wave", wave}, {"freq", 500}});
        EXPECT_NEAR(MeasuredHz(s, 0, s.size()), 500, 2) << wave;
    }
    // Notes are semitones over "freq": +12 is an octave.
    auto oct = Synthesize({{"freq", 300}, {"notes", {12}}, {"step", 1.0}});
    EXPECT_NEAR(MeasuredHz(oct, 0, oct.size()), 600, 2);
}

TEST(Synth, SweepMovesFromStartToEnd) {
    auto s = Synthesize({{"duration", 1.0}, {"freq", {200, 800}}});
    EXPECT_NEAR(MeasuredHz(s, 0, 4800), 200 * std::pow(4.0, 0.05), 15);
    EXPECT_NEAR(MeasuredHz(s, 43200, 48000), 200 * std::pow(4.0, 0.95), 15);
}

TEST(Synth, EnvelopeShapesTheLevel) {
    // Attack 0.1, decay 0.1 to half, release 0.1 of a 0.5 s note.
    auto s = Synthesize({{"duration", 0.5},
                         {"wave", "square"},
                         {"freq", 100},
                         {"env", {0.1, 0.1, 0.5, 0.1}},
                         {"peak", 1.0}});
    auto levelAt = [&](double t) {  // the square's level over one period
        size_t i = size_t(t * 48000);
        float p = 0;
        for (size_t k = i; k < i + 480; ++k) p = std::max(p, std::abs(s[k]));
        return p;
    };
    EXPECT_LT(levelAt(0.0), 0.15f);
    EXPECT_NEAR(levelAt(0.3), 0.5f, 0.05f);  // sustain
    EXPECT_LT(levelAt(0.49), 0.05f);         // released by the end
}

TEST(Synth, LoopSeamIsContinuous) {
    // A tone whose period does not divide the clip: without the wrap the seam
    // would jump; the release laid over the attack makes it a crossfade.
    auto s = Synthesize(
        {{"duration", 0.5}, {"loop", true}, {"freq", 333.3}, {"env", {0.05, 0, 1, 0.05}}});
    ASSERT_EQ(s.size(), 24000u);
    float maxStep = 0;
    for (size_t i = 1; i < s.size(); ++i) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), maxStep * 1.01f);
    EXPECT_GT(std::abs(s.front()), 0.01f);  // the start carries the wrapped tail
}

TEST(Synth, MalformedRecipesNameTheirFault) {
    struct Case {
        const char* recipe;
        const char* message;
    } cases[] = {
        {R"({"duration": 0.1, "frq": 300})", "unknown key 'frq'"},
        {R"({"layers": [{"duration": 0.1, "wave": "pink"}]})", "layer 0: unknown wave 'pink'"},
        {R"({"layers": [{"duration": 0.1}, {"duration": 0.1, "volum": 1}]})",
         "layer 1: unknown key 'volum'"},
        {R"({"loop": true, "freq": 300})", "a loop needs 'duration'"},
        {R"({"notes": ["-", 0], "step": 0.1})", "'-' must follow a note"},
        {R"({"notes": [0, 2]})", "'notes' needs 'step'"},
        {R"({"duration": 0.1, "env": [0.1, 0.1]})", "'env' is [attack, decay, sustain, release]"},
        {R"({"duration": 0.1, "freq": -5})", "'freq' must lie in"},
        {R"({"freq": 300})", "needs a 'duration'"},
        {R"({"layers": []})", "'layers' must be a non-empty list"},
        {R"({"duration": 0.1, "step": 0.1})", "'step' needs 'notes'"},
        {R"({"notes": [0, {"n": 2}], "step": 0.1})", "a note is a number"},
    };
    for (const Case& c : cases) {
        try {
            Synthesize(json::parse(c.recipe));
            ADD_FAILURE() << "accepted " << c.recipe;
        } catch (const SynthError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << e.what() << " (wanted: " << c.message << ")";
        }
    }
}

TEST(AudioClipAsset, LoadsFromContentThroughResources) {
    World world;
    world.log().setEcho(false);
    world.types().Register<AudioClip>();
    json file = {{"asset", "AudioClip"},
                 {"fields", {{"synth", {{"duration", 0.2}, {"wave", "triangle"}}}}}};
    auto clip =
        std::dynamic_pointer_cast<AudioClip>(world.resources().Parse(file, "Beep.json", "Beep"));
    ASSERT_TRUE(clip);
    // Counted at load, rendered when first asked for, to the count.
    EXPECT_FALSE(clip->rendered());
    EXPECT_EQ(clip->frameCount(), 9600u);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
    EXPECT_EQ(clip->Samples().size(), 9600u);
    EXPECT_EQ(clip->frameCount(), 9600u);
    EXPECT_EQ(clip->Samples(), Synthesize(clip->synth));

    json bad = {{"asset", "AudioClip"},
                {"fields", {{"synth", {{"duration", 0.2}, {"wav", "triangle"}}}}}};
    try {
        world.resources().Parse(bad, "Bad.json", "Bad");
        ADD_FAILURE() << "accepted a typo";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.field, "synth");
        EXPECT_NE(std::string(e.what()).find("unknown key 'wav'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace eng
