// The outputs: the null output moves voices on by whole frames; a failed
// device open falls back to it with one warning.
#include "audio/null_output.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_output.h"
#include "log/log.h"
#include "test_clips.h"

namespace eng {
namespace {

TEST(NullOutput, AdvancesVoicesByTheTimeGiven) {
    Mixer m;
    NullOutput out(m);
    VoiceId shot = m.Play(test::ConstantClip(0.5f, 24000));  // 0.5 s
    VoiceParams p;
    p.loop = true;
    VoiceId loop = m.Play(test::ConstantClip(0.5f, 4800), p);  // 0.1 s
    for (int f = 0; f < 29; ++f) out.Advance(1.f / 60.f);
    EXPECT_TRUE(m.Alive(shot));
    out.Advance(1.f / 60.f);  // 30 frames of 800 samples: exactly 0.5 s
    EXPECT_FALSE(m.Alive(shot));
    EXPECT_EQ(out.framesAdvanced(), 24000);
    EXPECT_TRUE(m.Playing(loop));
    EXPECT_NEAR(m.Time(loop), 0.f, 1e-6f);  // five times round
    out.Advance(0.025);
    EXPECT_NEAR(m.Time(loop), 0.025f, 1e-6f);
}

// A loaded recipe behind a silent mixer is never rendered, yet its voice
// lasts exactly as long as the rendered clip would; a mixer that outputs
// sound renders it at the play.
TEST(NullOutput, KeepsTimeWithoutRenderingLoadedClips) {
    auto loaded = [] {
        auto c = std::make_shared<AudioClip>();
        c->synth = {{"duration", 0.25}, {"wave", "square"}};
        c->OnLoaded();
        return c;
    };
    Mixer silent;
    silent.setRenderClips(false);
    NullOutput out(silent);
    auto clip = loaded();
    VoiceId v = silent.Play(clip);
    ASSERT_NE(v, 0u);
    for (int f = 0; f < 14; ++f) out.Advance(1.f / 60.f);
    EXPECT_TRUE(silent.Alive(v));
    out.Advance(1.f / 60.f);  // 15 frames of 800 samples: 0.25 s
    EXPECT_FALSE(silent.Alive(v));
    EXPECT_FALSE(clip->rendered());
    // Mixed while unrendered: silence, and the voice still moves on.
    VoiceId w = silent.Play(clip);
    auto buf = test::Render(silent, 6000);
    EXPECT_TRUE(std::all_of(buf.begin(), buf.end(), [](float x) { return x == 0; }));
    EXPECT_NEAR(silent.Time(w), 0.125f, 1e-6f);

    Mixer heard;
    auto other = loaded();
    heard.Play(other);
    EXPECT_TRUE(other->rendered());
    EXPECT_EQ(other->Samples().size(), clip->frameCount());
}

TEST(NullOutput, CarriesPartFrames) {
    Mixer m;
    NullOutput out(m);
    for (int i = 0; i < 3; ++i) out.Advance(1.0 / 96000.0);  // half a frame each
    EXPECT_EQ(out.framesAdvanced(), 1);
    out.Advance(1.0 / 96000.0);
    EXPECT_EQ(out.framesAdvanced(), 2);
    out.Advance(-1);
    out.Advance(0);
    EXPECT_EQ(out.framesAdvanced(), 2);
}

TEST(AudioOutput, HeadlessIsSilentWithoutWarning) {
    Log log;
    log.setEcho(false);
    log.setCapture(true);
    Mixer m;
    auto out = OpenAudioOutput(m, log, true);
    EXPECT_TRUE(out->silent());
    EXPECT_TRUE(log.captured().empty());
}

TEST(AudioOutput, WithoutADeviceRunsSilentAfterOneWarning) {
    // Whether this machine has a sound card decides which branch runs; both
    // must hold their promise.
    Log log;
    log.setEcho(false);
    log.setCapture(true);
    Mixer m;
    auto out = OpenAudioOutput(m, log, false);
    if (out->silent()) {
        ASSERT_EQ(log.captured().size(), 1u);
        EXPECT_EQ(log.captured()[0].level, LogLevel::Warning);
        EXPECT_EQ(log.captured()[0].text, "no audio device: running silent");
        VoiceId id = m.Play(test::ConstantClip(0.5f, 480));
        out->Advance(0.01);
        EXPECT_FALSE(m.Alive(id));
    } else {
        EXPECT_EQ(log.count("no audio device"), 0u);
    }
}

}  // namespace
}  // namespace eng
