// The offline mix, compared sample by sample with values worked out here.
#include "audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "test_clips.h"

namespace eng {
namespace {

using test::ConstantClip;
using test::MakeClip;
using test::Render;

// 8 distinct samples, so a wrong index shows.
const std::vector<float> kRamp = {0.1f, 0.2f, 0.3f, 0.4f, -0.1f, -0.2f, -0.3f, -0.4f};

// The mixer gives interleaved stereo, left sample first, so frame f is at 2f and 2f + 1. The size
// is asserted first because the loop indexes by it; left and right must have the same length.
void ExpectFrames(const std::vector<float>& got, const std::vector<float>& left,
                  const std::vector<float>& right) {
    ASSERT_EQ(got.size(), left.size() * 2);
    for (size_t f = 0; f < left.size(); ++f) {
        EXPECT_NEAR(got[2 * f], left[f], 1e-6f) << "left, frame " << f;
        EXPECT_NEAR(got[2 * f + 1], right[f], 1e-6f) << "right, frame " << f;
    }
}

TEST(Mixer, OverlappingOneShotsAdd) {
    Mixer m;
    auto clip = MakeClip(kRamp);
    VoiceParams a, b;
    a.volume = 0.5f;
    b.volume = 0.25f;
    m.Play(clip, a);
    auto first = Render(m, 3);
    m.Play(clip, b);  // starts 3 frames after the first
    // Three frames and nine make twelve. The second voice covers frames 3 to 10, so frame 11 is
    // silent and shows that nothing plays on.
    auto rest = Render(m, 9);
    first.insert(first.end(), rest.begin(), rest.end());

    std::vector<float> expect(12, 0.f);
    // The expected sum is built without the mixer. Frame 3, for example, is 0.4 * 0.5 + 0.1 * 0.25
    // = 0.225.
    for (int f = 0; f < 12; ++f) {
        if (f < 8) expect[f] += kRamp[f] * 0.5f;
        if (f >= 3 && f - 3 < 8) expect[f] += kRamp[f - 3] * 0.25f;
    }
    ExpectFrames(first, expect, expect);
    EXPECT_EQ(m.voiceCount(), 0u);  // both ran out
}

TEST(Mixer, LoopWrapsAround) {
    Mixer m;
    const std::vector<float> s = {0.5f, -0.25f, 0.75f, 0.f, -0.5f};
    VoiceParams p;
    p.loop = true;
    VoiceId id = m.Play(MakeClip(s), p);
    auto out = Render(m, 13);
    std::vector<float> expect;
    for (int f = 0; f < 13; ++f) expect.push_back(s[f % 5]);
    ExpectFrames(out, expect, expect);
    EXPECT_TRUE(m.Playing(id));
    // Thirteen frames are two turns of five and three more, so the voice stands at sample 3.
    EXPECT_NEAR(m.Time(id), 3.f / 48000.f, 1e-9f);
}

TEST(Mixer, LoopAtFractionalPitchInterpolatesAcrossTheSeam) {
    Mixer m;
    const std::vector<float> s = {0.5f, -0.25f, 0.75f, 0.f, -0.5f};
    VoiceParams p;
    p.loop = true;
    p.pitch = 1.5f;
    m.Play(MakeClip(s), p);
    auto out = Render(m, 10);
    std::vector<float> expect;
    for (int f = 0; f < 10; ++f) {
        // Frame 3 is the seam: position 4.5 lies between the last sample, -0.5, and the first,
        // 0.5, which gives 0. Without the wrap of i + 1 the read would pass the end of the clip.
        double pos = std::fmod(f * 1.5, 5.0);
        int i = int(pos);
        float frac = float(pos - i);
        expect.push_back(s[i] + (s[(i + 1) % 5] - s[i]) * frac);
    }
    ExpectFrames(out, expect, expect);
}

TEST(Mixer, PitchChangeTakesEffectMidPlay) {
    Mixer m;
    VoiceId id = m.Play(MakeClip(kRamp));
    auto out = Render(m, 4);
    // The change keeps the position: four frames at pitch 1 have reached sample 4, and half steps
    // go on from there. The last position is 6.5, so i + 1 stays inside the eight samples.
    m.SetPitch(id, 0.5f);
    auto rest = Render(m, 6);
    out.insert(out.end(), rest.begin(), rest.end());
    std::vector<float> expect = {kRamp[0], kRamp[1], kRamp[2], kRamp[3]};
    for (int k = 0; k < 6; ++k) {  // positions 4, 4.5, 5, 5.5 ...
        double pos = 4 + 0.5 * k;
        int i = int(pos);
        float frac = float(pos - i);
        expect.push_back(kRamp[i] + (kRamp[i + 1] - kRamp[i]) * frac);
    }
    ExpectFrames(out, expect, expect);
}

TEST(Mixer, OneShotEndsWithItsLastSampleAndNothingFollows) {
    Mixer m;
    VoiceId id = m.Play(MakeClip({0.5f, 0.5f, 0.5f}));
    auto out = Render(m, 3);
    // The voice is over as soon as its last sample is mixed, before Collect has removed anything.
    EXPECT_FALSE(m.Alive(id));
    auto after = Render(m, 2);
    for (float v : after) EXPECT_EQ(v, 0.f);
    m.Collect();
    EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(Mixer, PauseHoldsThePositionAndResumeContinues) {
    Mixer m;
    VoiceId id = m.Play(MakeClip(kRamp));
    auto out = Render(m, 3);
    m.Pause(id);
    EXPECT_FALSE(m.Playing(id));
    EXPECT_TRUE(m.Paused(id));
    // A paused voice gives silence and stays where it is, while the rendering goes on around it.
    auto paused = Render(m, 4);
    for (float v : paused) EXPECT_EQ(v, 0.f);
    m.Advance(100);  // the null output does not move a paused voice either
    EXPECT_NEAR(m.Time(id), 3.f / 48000.f, 1e-9f);
    m.Resume(id);
    auto rest = Render(m, 5);
    out.insert(out.end(), rest.begin(), rest.end());
    // Three frames before the pause and five after it are the whole ramp, with no sample lost or
    // repeated.
    ExpectFrames(out, kRamp, kRamp);
}

TEST(Mixer, StopSilencesAtOnce) {
    Mixer m;
    VoiceParams p;
    // The loop makes sure that only Stop can end this voice.
    p.loop = true;
    VoiceId id = m.Play(ConstantClip(0.5f, 16), p);
    Render(m, 2);
    m.Stop(id);
    EXPECT_FALSE(m.Alive(id));
    for (float v : Render(m, 4)) EXPECT_EQ(v, 0.f);
}

TEST(Mixer, MasterVolumeScalesAndTheSumIsClamped) {
    Mixer m;
    m.setMasterVolume(0.5f);
    m.Play(ConstantClip(0.3f, 4));
    // 0.3 * 0.5 = 0.15 on both sides: a voice that is not spatial reaches left and right alike.
    ExpectFrames(Render(m, 2), {0.15f, 0.15f}, {0.15f, 0.15f});

    Mixer loud;
    loud.Play(ConstantClip(0.8f, 4));
    loud.Play(ConstantClip(0.8f, 4));
    // The two voices add up to 1.6, which is held at 1 instead of passing full scale.
    ExpectFrames(Render(loud, 2), {1.f, 1.f}, {1.f, 1.f});
}

// Between the default minimum of 1 and maximum of 10 the gain is (10 - distance) / 9, so 9 gives
// 1/9. Nearer than the minimum it stays at 1, and from the maximum on it is 0.
TEST(Mixer, RolloffWithDistance) {
    struct Case {
        float distance;
        float gain;
    } cases[] = {
        {0.f, 1.f},        // at the listener
        {0.5f, 1.f},       // inside the minimum distance
        {5.5f, 0.5f},      // half way from 1 to 10
        {9.f, 1.f / 9.f},  // close to the end
        {10.f, 0.f},       // at the maximum distance
        {25.f, 0.f},       // beyond it
    };
    for (const Case& c : cases) {
        Mixer m;
        VoiceParams p;
        p.spatialBlend = 1;
        p.position = {0, 0, c.distance};  // straight ahead: no pan
        m.Play(ConstantClip(0.5f, 4), p);
        auto out = Render(m, 1);
        EXPECT_NEAR(out[0], 0.5f * c.gain, 1e-6f) << "distance " << c.distance;
        EXPECT_NEAR(out[1], 0.5f * c.gain, 1e-6f) << "distance " << c.distance;
    }
}

// The pan depends on where the source lies along the listener's right-hand axis. Yaw 90 turns that
// axis from +X to -Z, so a source at -Z is heard only on the right. A source straight up has no
// share along it, and both sides then keep the full gain, not a reduced one.
TEST(Mixer, PanFollowsTheListenersRight) {
    struct Case {
        glm::vec3 source;
        float listenerYaw;  // degrees about +Y
        float left, right;
    } cases[] = {
        {{3, 0, 0}, 0, 0, 1},    // to the right
        {{-3, 0, 0}, 0, 1, 0},   // to the left
        {{3, 0, 0}, 180, 1, 0},  // turned round: +X is now on the left
        {{0, 0, -3}, 90, 0, 1},  // facing +X, -Z is on the right
        {{0, 3, 0}, 0, 1, 1},    // straight up: centred
    };
    for (const Case& c : cases) {
        Mixer m;
        m.SetListener({0, 0, 0}, glm::angleAxis(glm::radians(c.listenerYaw), glm::vec3(0, 1, 0)));
        VoiceParams p;
        p.spatialBlend = 1;
        // The sources are 3 away, so a minimum of 5 holds the distance gain at 1.
        p.minDistance = 5;  // within it: only the pan changes the gain
        p.position = c.source;
        m.Play(ConstantClip(0.5f, 4), p);
        auto out = Render(m, 1);
        EXPECT_NEAR(out[0], 0.5f * c.left, 1e-5f)
            << c.source.x << "," << c.source.z << " yaw " << c.listenerYaw;
        EXPECT_NEAR(out[1], 0.5f * c.right, 1e-5f)
            << c.source.x << "," << c.source.z << " yaw " << c.listenerYaw;
    }
}

TEST(Mixer, SpatialBlendMixesPlainAndPlaced) {
    Mixer m;
    VoiceParams p;
    p.spatialBlend = 0.25f;
    p.position = {0, 0, 20};  // silent when fully 3D
    m.Play(ConstantClip(0.4f, 4), p);
    auto out = Render(m, 1);
    // The plain part, 0.75, is not weakened by distance. The placed part, 0.25, is silent at 20,
    // which leaves 0.3.
    EXPECT_NEAR(out[0], 0.4f * 0.75f, 1e-6f);
}

TEST(Mixer, MovingAVoiceChangesItsGain) {
    Mixer m;
    VoiceParams p;
    p.spatialBlend = 1;
    p.position = {0, 0, 20};
    VoiceId id = m.Play(ConstantClip(0.5f, 8), p);
    EXPECT_EQ(Render(m, 1)[0], 0.f);
    // The voice stayed alive while it was out of range, so moving it to the minimum distance makes
    // it heard at full gain without a new Play.
    m.SetPosition(id, {0, 0, 1});
    EXPECT_NEAR(Render(m, 1)[0], 0.5f, 1e-6f);
}

TEST(Mixer, SameCallsGiveTheSameSamples) {
    // Every run has its own mixer and clip, so no state is carried over. It brings together
    // fractional pitch, distance, pan, a pitch change midway and a second voice, so that many
    // paths are covered.
    auto run = [] {
        Mixer m;
        std::vector<float> s(480);
        for (size_t i = 0; i < s.size(); ++i) s[i] = float(std::sin(0.05 * double(i)));
        auto clip = MakeClip(s);
        VoiceParams p;
        p.loop = true;
        p.pitch = 1.37f;
        p.spatialBlend = 0.8f;
        p.position = {2, 0, 4};
        VoiceId id = m.Play(clip, p);
        auto out = Render(m, 300);
        m.SetPitch(id, 0.61f);
        m.Play(clip);
        auto more = Render(m, 700);
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    // Compared without a tolerance: the samples must be identical, not just close.
    EXPECT_EQ(run(), run());
}

TEST(Mixer, AdvanceEndsOneShotsAndWrapsLoops) {
    Mixer m;
    auto clip = ConstantClip(0.5f, 1000);
    VoiceId shot = m.Play(clip);
    VoiceParams p;
    p.loop = true;
    p.pitch = 2;
    VoiceId loop = m.Play(clip, p);
    // Advance moves the voices without mixing. After 999 of the 1000 samples the one-shot must
    // still be alive, so an end that comes one sample early would show.
    m.Advance(999);
    EXPECT_TRUE(m.Alive(shot));
    m.Advance(1);
    EXPECT_FALSE(m.Alive(shot));
    EXPECT_TRUE(m.Playing(loop));
    EXPECT_NEAR(m.Time(loop), 0.f, 1e-9f);  // 1000 frames at pitch 2: twice round
    m.Advance(250);                         // 500 clip samples further
    EXPECT_NEAR(m.Time(loop), 500.f / 48000.f, 1e-9f);
}

TEST(Mixer, EmptyClipGivesNoVoice) {
    Mixer m;
    // The id 0 stands for no voice. An empty clip and a null clip both give it, and neither takes
    // up a place in the mixer.
    EXPECT_EQ(m.Play(MakeClip({})), 0u);
    EXPECT_EQ(m.Play(nullptr), 0u);
    EXPECT_EQ(m.voiceCount(), 0u);
}

}  // namespace
}  // namespace eng
