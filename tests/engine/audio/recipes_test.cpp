// Every sound the game plays has a recipe in content/Sounds that renders to
// an audible, unclipped clip; the looping ones loop without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "audio/clip_bank.h"

namespace eng {
namespace {

// Loads the game's content directory once into a bank that the whole suite shares, then judges the
// rendered samples. One test walks the table of effect names and loop flags and another takes the
// main music; both pass their clips to one helper that measures loudness, peak and how the clip
// ends. The last test compares the bank's effects with each other, so it covers what the bank
// holds and not just what the table lists.
struct Expect {
    const char* name;
    bool loops;
};

const Expect kEffects[] = {
    {"Jump", false},
    {"Landing", false},
    {"Footstep_Concrete1", false},
    {"Footstep_Concrete2", false},
    {"Footstep_Concrete3", false},
    {"Footstep_Concrete4", false},
    {"Thruster", true},
    {"Turbo", true},
    {"SuitBuild", false},
    {"LootBox", false},
    {"ChestOpen", false},
    {"Complete", false},
    {"Complete2", false},
    {"Win1", false},
    {"Win2", false},
    {"Lose2", false},
    {"Fail", false},
    {"Ring", false},
    {"Timer", true},
    {"PickUpItems", false},
    {"ExplosionFire", false},
    {"HelicopterFalling", false},
    {"Talking", false},
    {"DialogButton", false},
    {"ButtonBack", false},
    {"Select1", false},
    {"Select2", false},
    {"Close", false},
    {"Pay", false},
    {"Shoot_Simple", false},
    {"Shoot_Plasma", false},
    {"Shoot_Electro", false},
    {"Shoot_Charged", false},
    {"Charge", true},
    {"Laser", true},
    {"Missile", false},
    {"Hit", false},
    {"Hit1", false},
    {"Hit2", false},
    {"Hit3", false},
    {"Explosion", false},
    {"Death_Human", false},
    {"Damage", false},
    {"Damage1", false},
    {"Damage2", false},
    {"Damage3", false},
    {"ShieldHit", false},
    {"ShieldHit1", false},
    {"ShieldHit2", false},
    {"ShieldHit3", false},
};

class Recipes : public ::testing::Test {
  protected:
    // gtest runs this once before the suite's first test, so the content is read once and not per
    // test; that is why bank_ is static.
    static void SetUpTestSuite() {
        bank_ = new ClipBank();
        bank_->LoadContent(STORMSUIT_CONTENT_DIR);
    }
    static void TearDownTestSuite() {
        delete bank_;
        bank_ = nullptr;
    }
    static ClipBank* bank_;
};
ClipBank* Recipes::bank_ = nullptr;

void ExpectAudible(const AudioClip& clip, bool loops, float minSeconds, float maxSeconds) {
    const auto& s = clip.Samples();
    ASSERT_FALSE(s.empty());
    EXPECT_GE(clip.length(), minSeconds);
    EXPECT_LE(clip.length(), maxSeconds);
    double sum = 0;
    float peak = 0, maxStep = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Checked before the maxima, because std::max(peak, NaN) keeps peak and would hide the
        // NaN. A failed ASSERT leaves this helper only, so the caller goes on to its next effect.
        ASSERT_TRUE(std::isfinite(s[i])) << "sample " << i;
        sum += double(s[i]) * s[i];
        peak = std::max(peak, std::abs(s[i]));
        if (i > 0) maxStep = std::max(maxStep, std::abs(s[i] - s[i - 1]));
    }
    // The root mean square, not the peak, so a short spike in a silent clip does not pass. A
    // steady sine needs a peak of about 0.028 to reach 0.02.
    EXPECT_GT(std::sqrt(sum / double(s.size())), 0.02) << "too quiet";
    EXPECT_LE(peak, 0.95f) << "too close to clipping";
    if (loops) {
        // A repeat plays the first sample right after the last, so the seam is one more step and
        // may be at most 5 % larger than the steepest step inside the clip: with a maxStep of 0.2
        // it may jump by 0.21.
        EXPECT_LE(std::abs(s.front() - s.back()), maxStep * 1.05f) << "the loop seam clicks";
    } else {
        EXPECT_LT(std::abs(s.back()), 0.01f) << "ends in a click";
    }
}

TEST_F(Recipes, EveryEffectTheGamePlays) {
    for (const Expect& e : kEffects) {
        SCOPED_TRACE(e.name);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(STORMSUIT_CONTENT_DIR) /
                                            "Sounds" / "Effects" /
                                            (std::string(e.name) + ".json")));
        auto clip = bank_->Effect(e.name);
        ASSERT_TRUE(clip);
        // A recipe without a "loop" key counts as one that does not loop.
        EXPECT_EQ(clip->synth.value("loop", false), e.loops);
        ExpectAudible(*clip, e.loops, 0.03f, 4.f);
    }
}

TEST_F(Recipes, MainMusicLoops) {
    auto music = bank_->Music("Music_Main");
    ASSERT_TRUE(music);
    ExpectAudible(*music, true, 8.f, 16.f);
}

TEST_F(Recipes, EffectsAreDistinct) {
    // Two recipes copied from one another would sound the same.
    const auto& all = bank_->effects();
    // Starting b just after a compares each pair once and never a clip with itself.
    for (auto a = all.begin(); a != all.end(); ++a)
        for (auto b = std::next(a); b != all.end(); ++b)
            EXPECT_NE(a->second->Samples(), b->second->Samples())
                << a->first << " and " << b->first;
}

}  // namespace
}  // namespace eng
